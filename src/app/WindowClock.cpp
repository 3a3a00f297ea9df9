/*
 * Turns elapsed time into whole-tick steps by rounding the running total rather than each frame,
 * so rounding errors do not add up.
 */
#include "app/WindowClock.h"

#include <cmath>

namespace app {

double WindowClock::NextStep() {
  return StepAt(std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count());
}

double WindowClock::StepAt(double elapsed) noexcept {
  const auto ticks = static_cast<std::int64_t>(std::llround(elapsed * kTicksPerSecond));
  // Readings of 0.01, 0.02 and 0.03 s round to 7, 14 and 22 ticks, giving steps of 7, 7 and 8; a
  // reading that is not ahead gives 0.
  const std::int64_t step = ticks > ticksGiven_ ? ticks - ticksGiven_ : 0;
  ticksGiven_ += step;
  return static_cast<double>(step) / kTicksPerSecond;
}

}  // namespace app
