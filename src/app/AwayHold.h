#pragma once

namespace platform {
class Time;
}

namespace app {

// Holds the game clock while the player is away from the game (its window
// minimised or out of focus), as a phone pauses an app it hides, and lets it
// go when they are back. One hold of the clock's, beside any the game keeps
// (a full-screen ad's).
class AwayHold {
 public:
  void Follow(platform::Time& time, bool away) noexcept;

 private:
  bool held_ = false;
};

}  // namespace app
