#pragma once

#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"

namespace platform {

class Transform;

// Draws a sprite image, tinted by a colour, on a quad that always faces the
// camera drawing it (a target's marker). The quad is `size` world units wide
// and high at scale 1, centred on the object.
//
// In a scene: {"type": "SpriteRenderer", "sprite": "target_marker", "color": [1, 0, 0]}.
class SpriteRenderer final : public Renderer {
 public:
  static void Describe(TypeBuilder<SpriteRenderer>& type);

  [[nodiscard]] const std::string& Sprite() const noexcept { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  [[nodiscard]] Color GetColor() const noexcept { return color_; }
  void SetColor(Color color) noexcept { color_ = color; }
  [[nodiscard]] glm::vec2 Size() const noexcept { return size_; }
  void SetSize(glm::vec2 size) noexcept { size_ = size; }

  // Places the unit quad (PrimitiveShape::Quad) for the camera at `camera`:
  // at the object's position, scaled by its world scale and the size, turned
  // with the camera so that it faces it square on.
  [[nodiscard]] glm::mat4 FacingMatrix(const Transform& camera) const;

 private:
  std::string sprite_;
  Color color_;
  glm::vec2 size_{1.0f, 1.0f};
};

}  // namespace platform
