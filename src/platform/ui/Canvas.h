#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/RectFrame.h"

namespace platform {

// The root of a screen-space overlay: the interface elements below it are laid
// out in reference pixels and drawn over the scene, canvases in ascending
// sorting order (equal orders in the order they were enabled). A canvas's root
// rectangle covers the whole screen.
//
// Scale rule: the reference resolution (1080x1920 portrait) is scaled by the
// smaller of the width and height ratios of the actual screen to it, so the
// whole reference layout fits on any screen; the other direction gains room,
// which stretched anchors take up.
class Canvas final : public Component {
 public:
  int sortingOrder = 0;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};

  // Screen pixels per reference pixel.
  [[nodiscard]] float ScaleFactor() const noexcept;
  // The screen, in canvas units centred on the origin.
  [[nodiscard]] RectFrame RootFrame() const noexcept;

  static void Describe(TypeBuilder<Canvas>& type) {
    type.Name("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution);
  }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  [[nodiscard]] glm::vec2 ScreenSize() const noexcept;
};

}  // namespace platform
