#pragma once

#include <functional>

#include "platform/tween/Ease.h"

namespace platform {

// How a tween runs, given when it is made:
//   tweens.Fade(flash, 0.0f, 0.025f, {.delay = 0.025f, .onComplete = [] { ... }});
struct TweenOptions {
  // Seconds before the change starts; the start value is read then.
  float delay = 0.0f;
  Ease ease = Ease::Linear;
  // Follow the real clock, unaffected by the time scale.
  bool unscaled = false;
  // Called once, when the end value has been written; never for a tween that
  // is stopped or whose target is destroyed.
  std::function<void()> onComplete = nullptr;
};

}  // namespace platform
