#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

// What images and text labels share: a colour with alpha, and whether the
// element catches the pointer (takes presses and hides what lies below it from
// them; see EventSystem).
class Graphic : public Component {
 public:
  bool catchesPointer = true;

  [[nodiscard]] Color GetColor() const noexcept { return color_; }
  void SetColor(Color color) noexcept { color_ = color; }
  // Changes the colour's alpha only.
  void SetAlpha(float alpha) noexcept { color_.a = alpha; }
  // The alpha it is drawn with: its colour's alpha times the alpha of every
  // enabled canvas group on its object and above it.
  [[nodiscard]] float EffectiveAlpha() const noexcept;

 protected:
  Graphic() = default;
  explicit Graphic(bool catches) noexcept : catchesPointer(catches) {}

  template <class T>
  static void DescribeGraphic(TypeBuilder<T>& type) {
    type.Field("color", &Graphic::color_).Field("catchesPointer", &Graphic::catchesPointer);
  }

 private:
  Color color_;
};

}  // namespace platform
