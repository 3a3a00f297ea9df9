#pragma once

#include <array>
#include <cstddef>
#include <cstdint>  // before tweeny, whose headers use the fixed-width types unincluded

#include <tweeny/tweeny.h>

#include "platform/tween/Ease.h"

namespace platform {

// The interpolation of N numbers from a start to an end along an easing curve,
// read at a progress fraction. Tweens keep their own clocks (game or real
// seconds of any length), so the curve is only ever read by fraction.
template <std::size_t N>
class Curve {
 public:
  Curve(const std::array<float, N>& from, const std::array<float, N>& to, Ease ease)
      : end_(to), curve_(Build(from, to, std::make_index_sequence<N>{})) {
    Visit(ease, [this](auto easing) { curve_.via(easing); });
  }

  // The values at `progress` in [0, 1]; exactly the end values at 1, where
  // interpolating would leave a rounding error.
  [[nodiscard]] std::array<float, N> At(float progress) const {
    if (progress >= 1.0f) return end_;
    return ToArray(curve_.peek(progress), std::make_index_sequence<N>{});
  }

 private:
  template <std::size_t... I>
  static auto Build(const std::array<float, N>& from, const std::array<float, N>& to, std::index_sequence<I...>) {
    // The duration only scales the curve's own time axis, which is never used.
    return tweeny::from(from[I]...).to(to[I]...).during(kCurveLength);
  }
  template <class Values, std::size_t... I>
  static std::array<float, N> ToArray(const Values& values, std::index_sequence<I...>) {
    if constexpr (N == 1) {
      return {values};
    } else {
      return {std::get<I>(values)...};
    }
  }
  template <class Apply>
  static void Visit(Ease ease, Apply&& apply) {
    using tweeny::easing;
    switch (ease) {
      case Ease::Linear: apply(easing::linear); break;
      case Ease::InQuad: apply(easing::quadraticIn); break;
      case Ease::OutQuad: apply(easing::quadraticOut); break;
      case Ease::InOutQuad: apply(easing::quadraticInOut); break;
      case Ease::InCubic: apply(easing::cubicIn); break;
      case Ease::OutCubic: apply(easing::cubicOut); break;
      case Ease::InOutCubic: apply(easing::cubicInOut); break;
      case Ease::InSine: apply(easing::sinusoidalIn); break;
      case Ease::OutSine: apply(easing::sinusoidalOut); break;
      case Ease::InOutSine: apply(easing::sinusoidalInOut); break;
      case Ease::InBack: apply(easing::backIn); break;
      case Ease::OutBack: apply(easing::backOut); break;
      case Ease::InOutBack: apply(easing::backInOut); break;
      case Ease::OutElastic: apply(easing::elasticOut); break;
      case Ease::OutBounce: apply(easing::bounceOut); break;
    }
  }

  static constexpr std::uint16_t kCurveLength = 1000;
  std::array<float, N> end_;
  decltype(Build(std::array<float, N>{}, std::array<float, N>{}, std::make_index_sequence<N>{})) curve_;
};

}  // namespace platform
