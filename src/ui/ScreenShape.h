#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Handle.h"

namespace platform {
class Component;
class RectTransform;
class World;
}  // namespace platform

// What the layout helpers go by: the screen's shape, and the element they shape.
class ScreenShape final {
 public:
  // The screen's width over its height: 0.5625 on a 9:16 portrait screen.
  // None while the screen has no height (a minimised window), when there is
  // no shape to follow.
  [[nodiscard]] static std::optional<float> WidthOverHeight(platform::World& world) noexcept;
  // The rect transform of the helper's own element; none, and a log line
  // naming the object and the helper, on an object without one.
  [[nodiscard]] static platform::Handle<platform::RectTransform> ElementOf(const platform::Component& helper,
                                                                          std::string_view helperName);
};
