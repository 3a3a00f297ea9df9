#pragma once

namespace app {

// The game's shared state lives in the static fields its classes declare
// (level counters, the coin balance, the vibration flag, the analytics
// counters). They outlive scenes by design, and so they would outlive a test's
// world too: ResetAll puts every one back to the value the game starts with.
class GameStatics {
 public:
  static void ResetAll();

  // The statics of one run of the game: fresh when it begins, and cleared
  // when it ends, so nothing is left holding handles into its world.
  class RunScope {
   public:
    RunScope() { ResetAll(); }
    ~RunScope() { ResetAll(); }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;
  };
};

}  // namespace app
