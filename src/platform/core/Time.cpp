#include "platform/core/Time.h"

#include <algorithm>
#include <cassert>

namespace platform {

void Time::BeginFrame(double realDelta) noexcept {
  ++frameCount_;
  unscaledDeltaTime_ = static_cast<float>(std::clamp(realDelta, 0.0, static_cast<double>(kMaximumRealDelta)));
  deltaTime_ = GameClockHeld() ? 0.0f : unscaledDeltaTime_ * timeScale_;
  realTime_ += unscaledDeltaTime_;
  gameTime_ += deltaTime_;
  fixedAccumulator_ += deltaTime_;
}

void Time::SetFixedDeltaTime(float seconds) noexcept {
  assert(seconds > 0.0f && "Time::SetFixedDeltaTime: a physics step needs some length");
  fixedDeltaTime_ = seconds;
}

int Time::TakeFixedSteps() noexcept {
  // A hair of tolerance so that, say, ten frames of 0.002 s make one step of
  // 0.02 s despite the rounding of their sum.
  constexpr double kTolerance = 1e-7;
  int steps = 0;
  while (fixedAccumulator_ + kTolerance >= fixedDeltaTime_) {
    fixedAccumulator_ -= fixedDeltaTime_;
    ++steps;
  }
  return steps;
}

}  // namespace platform
