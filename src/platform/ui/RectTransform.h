#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/RectFrame.h"

namespace platform {

// The rectangle of an interface element, laid out inside its parent's
// rectangle. Units are the canvas's (reference pixels; see Canvas).
//
// The anchors are two points of the parent's rectangle, as fractions of it
// (0,0 its lower-left, 1,1 its upper-right corner). Equal anchors pin the
// element to one point; apart, they stretch it with the parent. The element's
// size is the distance between the anchor points plus the size delta, and its
// pivot (a fraction of its own rectangle) sits at the anchored position from the
// point between the anchors that the pivot picks. So with anchors at the centre
// the size delta is the size; stretched over the whole parent, a size delta of
// (-20, -20) leaves a 10-unit margin all round.
//
// The anchored position is the object's Transform local position (x and y), so
// moving the object (code, tweens) moves the element; its rotation and scale
// turn and scale the element about its pivot. In scene files an element is
// placed by its object's "position".
//
// The parent's rectangle is that of the nearest ancestor with a rect transform
// or a canvas; a canvas's object is covered by the canvas's root rectangle,
// the whole screen, whatever its own rect transform says.
class RectTransform final : public Component {
 public:
  [[nodiscard]] glm::vec2 AnchorMin() const noexcept { return anchorMin_; }
  void SetAnchorMin(glm::vec2 anchor) noexcept { anchorMin_ = anchor; }
  [[nodiscard]] glm::vec2 AnchorMax() const noexcept { return anchorMax_; }
  void SetAnchorMax(glm::vec2 anchor) noexcept { anchorMax_ = anchor; }
  [[nodiscard]] glm::vec2 Pivot() const noexcept { return pivot_; }
  void SetPivot(glm::vec2 pivot) noexcept { pivot_ = pivot; }
  [[nodiscard]] glm::vec2 SizeDelta() const noexcept { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 sizeDelta) noexcept { sizeDelta_ = sizeDelta; }
  [[nodiscard]] glm::vec2 AnchoredPosition() const noexcept;
  void SetAnchoredPosition(glm::vec2 position) noexcept;

  // The lower-left and upper-right corners relative to their anchors: another
  // view of the anchored position and size delta. Setting one keeps the other.
  [[nodiscard]] glm::vec2 OffsetMin() const noexcept;
  void SetOffsetMin(glm::vec2 offset) noexcept;
  [[nodiscard]] glm::vec2 OffsetMax() const noexcept;
  void SetOffsetMax(glm::vec2 offset) noexcept;

  // The element placed inside a parent's frame.
  [[nodiscard]] RectFrame FrameIn(const RectFrame& parent) const;
  // The element's frame on the screen as the hierarchy now places it.
  [[nodiscard]] RectFrame ScreenFrame() const;
  [[nodiscard]] std::array<glm::vec2, 4> ScreenCorners() const { return ScreenFrame().Corners(); }
  [[nodiscard]] glm::vec2 ScreenCenter() const { return ScreenFrame().Center(); }
  // Moves the element so that its pivot lands on a screen point (pixels,
  // origin bottom-left), whatever its anchors: how an element follows
  // something in the 3D view.
  void SetScreenPosition(glm::vec2 pixel);

  // The frame an object's children are laid out in: its canvas's root frame,
  // its rect transform's frame, or (for an object that is neither) its parent's,
  // and at the top the screen itself in pixels.
  [[nodiscard]] static RectFrame LayoutFrameOf(const GameObject& object);

  static void Describe(TypeBuilder<RectTransform>& type) {
    type.Name("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);
  }

 private:
  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
};

}  // namespace platform
