#pragma once

#include <cstdint>

namespace platform {

// The world's clocks. Game time runs at the global time scale; real time does
// not. A change of the time scale takes effect from the next frame's DeltaTime.
class Time {
 public:
  // Game seconds of one physics step, unless the world is told otherwise.
  static constexpr float kFixedDeltaTime = 0.02f;
  // The longest real frame time counted; a longer stall (a breakpoint, a
  // suspended laptop) is cut to this so the game does not leap ahead.
  static constexpr float kMaximumRealDelta = 1.0f / 3.0f;

  [[nodiscard]] float TimeScale() const noexcept { return timeScale_; }
  // 0 or more; 0 stops game time (routines, tweens and physics wait).
  void SetTimeScale(float scale) noexcept { timeScale_ = scale < 0.0f ? 0.0f : scale; }

  // Holds game time still while something outside the game has the player's
  // attention (a minimised window, a full-screen ad), as a phone pauses an app
  // it hides. Holds nest: game time runs again once every hold is released.
  // Real time goes on, so what is shown meanwhile can still count seconds.
  void HoldGameClock() noexcept { ++holds_; }
  void ReleaseGameClock() noexcept {
    if (holds_ > 0) --holds_;
  }
  [[nodiscard]] bool GameClockHeld() const noexcept { return holds_ > 0; }

  // Game seconds of this frame (the fixed step inside a physics step).
  [[nodiscard]] float DeltaTime() const noexcept { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  // Game seconds of one physics step: 0.02 (50 steps a game second) by default.
  [[nodiscard]] float FixedDeltaTime() const noexcept { return fixedDeltaTime_; }
  // Above 0; game time already gathered towards the next step is kept.
  void SetFixedDeltaTime(float seconds) noexcept;
  // Real seconds of this frame, capped.
  [[nodiscard]] float UnscaledDeltaTime() const noexcept { return unscaledDeltaTime_; }
  // Game seconds since the world began.
  [[nodiscard]] double GameTime() const noexcept { return gameTime_; }
  // Real seconds since the world began (the sum of the capped frame times).
  [[nodiscard]] double RealTime() const noexcept { return realTime_; }
  // Frames begun so far; the first frame is frame 1.
  [[nodiscard]] std::int64_t FrameCount() const noexcept { return frameCount_; }
  [[nodiscard]] bool InFixedStep() const noexcept { return inFixedStep_; }

 private:
  friend class World;
  void BeginFrame(double realDelta) noexcept;
  // How many fixed steps the game time accumulated so far allows now.
  [[nodiscard]] int TakeFixedSteps() noexcept;

  float timeScale_ = 1.0f;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double gameTime_ = 0.0;
  double realTime_ = 0.0;
  double fixedAccumulator_ = 0.0;
  float fixedDeltaTime_ = kFixedDeltaTime;
  std::int64_t frameCount_ = 0;
  int holds_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace platform
