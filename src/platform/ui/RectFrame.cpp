#include "platform/ui/RectFrame.h"

#include <cmath>

namespace platform {

glm::vec2 RectFrame::ToScreen(glm::vec2 local) const noexcept {
  const glm::vec4 screen = toScreen * glm::vec4(local, 0.0f, 1.0f);
  return {screen.x, screen.y};
}

std::array<glm::vec2, 4> RectFrame::Corners() const noexcept {
  return {ToScreen(min), ToScreen({min.x, max.y}), ToScreen(max), ToScreen({max.x, min.y})};
}

bool RectFrame::Contains(glm::vec2 screenPoint) const noexcept {
  // The rectangle's plane seen along the screen's depth is the 2D map
  // screen = origin + x * xAxis + y * yAxis; invert it.
  const glm::vec2 xAxis(toScreen[0].x, toScreen[0].y);
  const glm::vec2 yAxis(toScreen[1].x, toScreen[1].y);
  const glm::vec2 fromOrigin = screenPoint - glm::vec2(toScreen[3].x, toScreen[3].y);
  const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
  constexpr float kEdgeOn = 1e-6f;
  if (std::abs(determinant) < kEdgeOn) return false;
  const glm::vec2 local((fromOrigin.x * yAxis.y - fromOrigin.y * yAxis.x) / determinant,
                        (xAxis.x * fromOrigin.y - xAxis.y * fromOrigin.x) / determinant);
  return local.x >= min.x && local.x <= max.x && local.y >= min.y && local.y <= max.y;
}

}  // namespace platform
