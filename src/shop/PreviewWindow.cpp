/*
 * Turns an interface element's screen corners into a camera viewport and switches the camera on or
 * off to match.
 */
#include "shop/PreviewWindow.h"

#include <algorithm>
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace {

// Less than a pixel either way: the panel is closed, or just beginning to open.
constexpr float kSmallestSide = 1.0f;

}  // namespace

void PreviewWindow::Follow(platform::Camera& camera, const platform::GameObject* window, bool shown) {
  const auto* rect = window != nullptr ? window->GetComponent<platform::RectTransform>() : nullptr;
  if (shown && rect != nullptr) {
    const glm::vec2 screen = camera.GetWorld().GetInput().ScreenSize();
    // Taking the lowest and highest of all four corners gives an upright box whatever their order,
    // even for a turned element.
    const std::array<glm::vec2, 4> corners = rect->ScreenCorners();
    glm::vec2 low = corners[0];
    glm::vec2 high = corners[0];
    for (const glm::vec2& corner : corners) {
      low = glm::min(low, corner);
      high = glm::max(high, corner);
    }
    const glm::vec2 size = high - low;
    // Checked before the division below, so a screen without size never divides by zero. Corners
    // from (200, 100) to (600, 500) on a 1000 by 1000 screen give the viewport (0.2, 0.1, 0.4,
    // 0.4).
    shown = size.x >= kSmallestSide && size.y >= kSmallestSide && screen.x > 0.0f && screen.y > 0.0f;
    if (shown) camera.SetViewport(glm::vec4(low / screen, size / screen));
  }
  // Follow is called again and again, so the camera is touched only when its state changes.
  if (camera.Enabled() != shown) camera.SetEnabled(shown);
}
