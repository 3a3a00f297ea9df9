#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

// Governs a whole subtree of the interface at once: its alpha multiplies into
// every image and label on its object and below; with interactable off no
// button there can be clicked; with blocksPointer off nothing there catches the
// pointer, so presses reach what lies beneath. Nested groups combine (alphas
// multiply; either one switching a flag off is enough). A disabled group has
// no effect. A button can set a group's alpha (SetAlpha) to show or hide a
// panel without code.
class CanvasGroup final : public Component {
 public:
  bool interactable = true;
  bool blocksPointer = true;

  [[nodiscard]] float Alpha() const noexcept { return alpha_; }
  void SetAlpha(float alpha) noexcept { alpha_ = alpha; }

  // The combined alpha and interactable flag of the enabled groups on the
  // object and its ancestors.
  [[nodiscard]] static float AlphaAt(const GameObject& object) noexcept;
  [[nodiscard]] static bool InteractableAt(const GameObject& object) noexcept;

  static void Describe(TypeBuilder<CanvasGroup>& type) {
    type.Name("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha_)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksPointer", &CanvasGroup::blocksPointer)
        .Operation("SetAlpha", &CanvasGroup::SetAlpha);
  }

 private:
  float alpha_ = 1.0f;
};

}  // namespace platform
