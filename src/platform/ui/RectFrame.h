#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace platform {

// Where an interface rectangle is on the screen: the rectangle in its own local
// units (its pivot at the origin) and the map from those units to screen pixels
// (origin bottom-left, y up). The map is kept in 3D so that rotations about any
// axis compose exactly down a hierarchy; the screen is its x and y.
struct RectFrame {
  glm::mat4 toScreen{1.0f};
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  [[nodiscard]] glm::vec2 Size() const noexcept { return max - min; }
  [[nodiscard]] glm::vec2 ToScreen(glm::vec2 local) const noexcept;
  // Bottom-left, top-left, top-right, bottom-right, in screen pixels.
  [[nodiscard]] std::array<glm::vec2, 4> Corners() const noexcept;
  [[nodiscard]] glm::vec2 Center() const noexcept { return ToScreen((min + max) * 0.5f); }
  // Whether a screen point falls inside the rectangle as placed (turned and
  // scaled); a rectangle seen edge-on contains nothing.
  [[nodiscard]] bool Contains(glm::vec2 screenPoint) const noexcept;
};

}  // namespace platform
