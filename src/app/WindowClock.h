#pragma once

#include <chrono>
#include <cstdint>

namespace app {

// The real time step of each frame in a window: the time since the last
// frame by the steady clock, counted in whole ticks of 1/720 s, what is left
// over going to the next frame, so the game's real time keeps within half a
// tick of the clock's. A display's steady frame rate (60, 72, 90, 120, 144 or
// 240 frames a second) then gives the same step frame after frame, which
// keeps a recorded session small, and recording it changes nothing: every
// windowed run steps this way.
class WindowClock {
 public:
  static constexpr double kTicksPerSecond = 720.0;

  WindowClock() : start_(std::chrono::steady_clock::now()) {}

  // Seconds for the frame about to run.
  [[nodiscard]] double NextStep();
  // The same, for a clock that has run `elapsed` seconds since it began.
  [[nodiscard]] double StepAt(double elapsed) noexcept;

 private:
  std::chrono::steady_clock::time_point start_;
  std::int64_t ticksGiven_ = 0;
};

}  // namespace app
