#include "platform/core/Time.h"

#include <algorithm>

namespace platform {

void Time::BeginFrame(double realDelta) noexcept {
  ++frameCount_;
  unscaledDeltaTime_ = static_cast<float>(std::clamp(realDelta, 0.0, static_cast<double>(kMaximumRealDelta)));
  deltaTime_ = GameClockHeld() ? 0.0f : unscaledDeltaTime_ * timeScale_;
  realTime_ += unscaledDeltaTime_;
  gameTime_ += deltaTime_;
  fixedAccumulator_ += deltaTime_;
}

int Time::TakeFixedSteps() noexcept {
  // A hair of tolerance so that, say, ten frames of 0.002 s make one step of
  // 0.02 s despite the rounding of their sum.
  constexpr double kTolerance = 1e-7;
  int steps = 0;
  while (fixedAccumulator_ + kTolerance >= kFixedDeltaTime) {
    fixedAccumulator_ -= kFixedDeltaTime;
    ++steps;
  }
  return steps;
}

}  // namespace platform
