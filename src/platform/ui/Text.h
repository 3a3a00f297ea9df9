#pragma once

#include <array>
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/ui/Graphic.h"

namespace platform {

// Where a label's lines sit in its rectangle.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

constexpr std::array<EnumName<TextAlignment>, 9> NamesOf(TextAlignment) {
  return {{{TextAlignment::UpperLeft, "upper-left"},
           {TextAlignment::UpperCenter, "upper-center"},
           {TextAlignment::UpperRight, "upper-right"},
           {TextAlignment::MiddleLeft, "middle-left"},
           {TextAlignment::MiddleCenter, "middle-center"},
           {TextAlignment::MiddleRight, "middle-right"},
           {TextAlignment::LowerLeft, "lower-left"},
           {TextAlignment::LowerCenter, "lower-center"},
           {TextAlignment::LowerRight, "lower-right"}}};
}

// A text label over its rect transform. Labels let presses through to what
// lies below unless told to catch the pointer.
class Text final : public Graphic {
 public:
  Text() noexcept : Graphic(false) {}

  std::string text;
  // In canvas units (reference pixels).
  float fontSize = 36.0f;
  TextAlignment alignment = TextAlignment::MiddleCenter;

  static void Describe(TypeBuilder<Text>& type) {
    type.Name("Text")
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment);
    DescribeGraphic(type);
  }
};

}  // namespace platform
