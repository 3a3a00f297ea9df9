#pragma once

#include <functional>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenOptions.h"

namespace platform {

// One running change of a value, owned by the TweenManager.
class Tween {
 public:
  // Writes the value at a progress in [0, 1] (the easing is inside); false
  // once the target is gone, which ends the tween silently.
  using Apply = std::function<bool(float progress)>;
  // Reads the target's value when the tween starts and returns the writer from
  // there to the end value; empty if the target is gone.
  using Begin = std::function<Apply(Ease ease)>;

  enum class Outcome { Running, Completed, Dropped };

  Tween(Handle<Object> target, float duration, TweenOptions options, Begin begin);

  // Moves the tween on by `seconds` of its own clock (game or real).
  Outcome Advance(float seconds);

  [[nodiscard]] const Handle<Object>& Target() const noexcept { return target_; }
  [[nodiscard]] const TweenOptions& Options() const noexcept { return options_; }

 private:
  [[nodiscard]] bool Start();

  Handle<Object> target_;
  float duration_;
  float elapsed_ = 0.0f;
  TweenOptions options_;
  Begin begin_;
  Apply apply_;
};

}  // namespace platform
