#pragma once

namespace platform {

// The curve a tween follows from its start value to its end. Linear is the
// default, as it is for the easing library underneath.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  OutElastic,
  OutBounce,
};

}  // namespace platform
