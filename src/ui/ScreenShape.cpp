/*
 * Gives layout helpers the screen's width over its height and their own rect transform; either
 * result can be empty, so callers check before use.
 */
#include "ui/ScreenShape.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/ModuleLog.h"
#include "platform/ui/RectTransform.h"

std::optional<float> ScreenShape::WidthOverHeight(platform::World& world) noexcept {
  const glm::vec2 screen = world.GetInput().ScreenSize();
  // Leaving here keeps a zero height out of the division, which would give infinity or NaN.
  if (screen.y <= 0.0f) return std::nullopt;
  return screen.x / screen.y;
}

platform::Handle<platform::RectTransform> ScreenShape::ElementOf(const platform::Component& helper,
                                                                std::string_view helperName) {
  auto* element = helper.GetGameObject().GetComponent<platform::RectTransform>();
  if (element == nullptr) {
    platform::ModuleLog(helper.GetWorld().GetLog(), "ui")
        .Error("{}: the {} has no RectTransform on its object to shape; it does nothing",
               helper.GetTransform().Path(), helperName);
  }
  // The missing case falls through to here after its log line, so the null goes back to the
  // caller.
  return element;
}
