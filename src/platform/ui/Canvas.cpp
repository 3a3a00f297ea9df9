/*
 * Maps a canvas's reference units onto the actual screen, and registers the canvas with the event
 * system while it is enabled.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"

namespace platform {

float Canvas::ScaleFactor() const noexcept {
  const glm::vec2 ratios = ScreenSize() / referenceResolution;
  return std::min(ratios.x, ratios.y);
}

RectFrame Canvas::RootFrame() const noexcept {
  const glm::vec2 screen = ScreenSize();
  const float scale = ScaleFactor();
  const glm::mat4 toScreen = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(screen * 0.5f, 0.0f)),
                                        glm::vec3(scale, scale, 1.0f));
  // On a 2160x2400 screen with a 1080x1920 reference the scale is min(2, 1.25) = 1.25, giving half
  // extents of 864x960; toScreen takes x = 864 to 864 * 1.25 + 1080 = 2160, the screen's edge.
  const glm::vec2 halfExtent = screen * 0.5f / scale;
  return RectFrame{toScreen, -halfExtent, halfExtent};
}

void Canvas::OnEnabled() { EventSystem::Of(GetWorld()).AddCanvas(*this); }

void Canvas::OnDisabled() { EventSystem::Of(GetWorld()).RemoveCanvas(*this); }

glm::vec2 Canvas::ScreenSize() const noexcept { return GetWorld().GetInput().ScreenSize(); }

}  // namespace platform
