#pragma once

#include <array>
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/ui/Graphic.h"

namespace platform {

// How much of an image is drawn: all of it, or the part a fill amount reveals,
// growing across, up, or sweeping round the centre.
enum class FillMethod { None, Horizontal, Vertical, Radial };

constexpr std::array<EnumName<FillMethod>, 4> NamesOf(FillMethod) {
  return {{{FillMethod::None, "none"},
           {FillMethod::Horizontal, "horizontal"},
           {FillMethod::Vertical, "vertical"},
           {FillMethod::Radial, "radial"}}};
}

// The side a fill grows from: left or right for a horizontal fill, bottom or
// top for a vertical one, and for a radial fill the side its sweep starts at.
// A side that does not fit the method counts as the method's left or bottom.
enum class FillOrigin { Left, Right, Bottom, Top };

constexpr std::array<EnumName<FillOrigin>, 4> NamesOf(FillOrigin) {
  return {{{FillOrigin::Left, "left"},
           {FillOrigin::Right, "right"},
           {FillOrigin::Bottom, "bottom"},
           {FillOrigin::Top, "top"}}};
}

// A coloured rectangle showing a sprite (by resource name; none: plain colour)
// over its rect transform, optionally filled only in part. It catches the
// pointer unless told not to.
class Image final : public Graphic {
 public:
  std::string sprite;
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;

  // From 0 (nothing shown) to 1 (all); values outside are held at the ends.
  [[nodiscard]] float FillAmount() const noexcept;
  void SetFillAmount(float amount) noexcept;

  static void Describe(TypeBuilder<Image>& type) {
    type.Name("Image")
        .Field("sprite", &Image::sprite)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount_);
    DescribeGraphic(type);
  }

 private:
  // A scene file may give any number; reads clamp it.
  float fillAmount_ = 1.0f;
};

}  // namespace platform
