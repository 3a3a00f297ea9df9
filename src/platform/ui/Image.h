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

// The outline an image is drawn in: its whole rectangle, the ellipse that
// fits in it, or the band of that ellipse `ringWidth` wide inside its rim.
enum class ImageShape { Rectangle, Ellipse, Ring };

constexpr std::array<EnumName<ImageShape>, 3> NamesOf(ImageShape) {
  return {{{ImageShape::Rectangle, "rectangle"}, {ImageShape::Ellipse, "ellipse"}, {ImageShape::Ring, "ring"}}};
}

// A coloured shape showing a sprite (by resource name; none: plain colour)
// over its rect transform, optionally filled only in part, optionally drawn
// over an outline of another colour. It catches the pointer over its whole
// rectangle, whatever its shape, unless told not to.
class Image final : public Graphic {
 public:
  std::string sprite;
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  // Default rectangle. A radial fill sweeps an ellipse or a ring as it sweeps a rectangle.
  ImageShape shape = ImageShape::Rectangle;
  // A ring's width, in the rectangle's local units; default 10. Wider than the ellipse's half-size, it is an ellipse.
  float ringWidth = 10.0f;
  // A round shape's alpha at its inner edge (an ellipse's centre, a ring's inner rim) as a share of its colour's,
  // blending to the full colour at the rim; default 1, solid. At 0 it fades in towards its rim, as a vignette does.
  float innerAlpha = 1.0f;
  // An outline this many local units wide on every side, drawn beneath the shape; default 0, none. It keeps a light
  // shape legible over light and dark alike.
  float outlineWidth = 0.0f;
  // The outline's colour; its alpha multiplies with the image's canvas groups as the image's does. Default black.
  Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};

  // From 0 (nothing shown) to 1 (all); values outside are held at the ends.
  [[nodiscard]] float FillAmount() const noexcept;
  void SetFillAmount(float amount) noexcept;

  static void Describe(TypeBuilder<Image>& type) {
    type.Name("Image")
        .Field("sprite", &Image::sprite)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("shape", &Image::shape)
        .Field("ringWidth", &Image::ringWidth).AtLeast(0).Unit("local units")
        .Field("innerAlpha", &Image::innerAlpha).Range(0, 1)
        .Field("outlineWidth", &Image::outlineWidth).AtLeast(0).Unit("local units")
        .Field("outlineColor", &Image::outlineColor);
    DescribeGraphic(type);
  }

 private:
  // A scene file may give any number; reads clamp it.
  float fillAmount_ = 1.0f;
};

}  // namespace platform
