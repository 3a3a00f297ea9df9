#include "platform/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"

namespace platform {

glm::vec2 RectTransform::AnchoredPosition() const noexcept {
  const glm::vec3 local = GetTransform().LocalPosition();
  return {local.x, local.y};
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) noexcept {
  Transform& transform = GetTransform();
  transform.SetLocalPosition({position, transform.LocalPosition().z});
}

glm::vec2 RectTransform::OffsetMin() const noexcept { return AnchoredPosition() - sizeDelta_ * pivot_; }

glm::vec2 RectTransform::OffsetMax() const noexcept {
  return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMin(glm::vec2 offset) noexcept {
  const glm::vec2 keptMax = OffsetMax();
  sizeDelta_ = keptMax - offset;
  SetAnchoredPosition(offset + sizeDelta_ * pivot_);
}

void RectTransform::SetOffsetMax(glm::vec2 offset) noexcept {
  const glm::vec2 keptMin = OffsetMin();
  sizeDelta_ = offset - keptMin;
  SetAnchoredPosition(keptMin + sizeDelta_ * pivot_);
}

RectFrame RectTransform::FrameIn(const RectFrame& parent) const {
  const glm::vec2 parentSize = parent.Size();
  const glm::vec2 lowAnchor = parent.min + anchorMin_ * parentSize;
  const glm::vec2 highAnchor = parent.min + anchorMax_ * parentSize;
  const glm::vec2 size = highAnchor - lowAnchor + sizeDelta_;
  const glm::vec2 pivotAt = glm::mix(lowAnchor, highAnchor, pivot_) + AnchoredPosition();
  const Transform& transform = GetTransform();
  // Translation x rotation x scale, written out: this runs for every element
  // of every hit test.
  glm::mat4 local = glm::mat4_cast(transform.LocalRotation());
  const glm::vec3 scale = transform.LocalScale();
  local[0] *= scale.x;
  local[1] *= scale.y;
  local[2] *= scale.z;
  local[3] = glm::vec4(pivotAt, 0.0f, 1.0f);
  return RectFrame{parent.toScreen * local, -pivot_ * size, (glm::vec2(1.0f) - pivot_) * size};
}

void RectTransform::SetScreenPosition(glm::vec2 pixel) {
  const Transform* parent = GetTransform().GetParent();
  const RectFrame parentFrame = parent != nullptr ? LayoutFrameOf(parent->GetGameObject())
                                                  : RectFrame{glm::mat4(1.0f), glm::vec2(0.0f),
                                                              GetGameObject().GetWorld().GetInput().ScreenSize()};
  const glm::vec2 inParent = glm::vec2(glm::inverse(parentFrame.toScreen) * glm::vec4(pixel, 0.0f, 1.0f));
  const glm::vec2 parentSize = parentFrame.Size();
  const glm::vec2 anchorAt = parentFrame.min + glm::mix(anchorMin_, anchorMax_, pivot_) * parentSize;
  SetAnchoredPosition(inParent - anchorAt);
}

RectFrame RectTransform::ScreenFrame() const { return LayoutFrameOf(GetGameObject()); }

RectFrame RectTransform::LayoutFrameOf(const GameObject& object) {
  if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->RootFrame();
  const Transform* parent = object.GetTransform().GetParent();
  const RectFrame parentFrame = parent != nullptr
                                    ? LayoutFrameOf(parent->GetGameObject())
                                    : RectFrame{glm::mat4(1.0f), glm::vec2(0.0f), object.GetWorld().GetInput().ScreenSize()};
  const RectTransform* rect = object.GetComponent<RectTransform>();
  return rect != nullptr ? rect->FrameIn(parentFrame) : parentFrame;
}

}  // namespace platform
