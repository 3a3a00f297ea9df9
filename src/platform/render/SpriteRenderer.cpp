/*
 * Registers the sprite renderer's scene fields and builds the matrix that turns its quad to the
 * camera.
 */
#include "platform/render/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"

namespace platform {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
  type.Name("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite_)
      .Field("color", &SpriteRenderer::color_)
      .Field("size", &SpriteRenderer::size_);
  DescribeRenderer(type);
}

glm::mat4 SpriteRenderer::FacingMatrix(const Transform& camera) const {
  const Transform& own = GetTransform();
  const glm::vec3 scale = own.LossyScale() * glm::vec3(size_, 1.0f);
  // Applied right to left: scale, turn, then move. The turn is the camera's rotation alone; the
  // object's own rotation is not read here.
  return glm::translate(glm::mat4(1.0f), own.Position()) * glm::mat4_cast(camera.Rotation()) *
         glm::scale(glm::mat4(1.0f), scale);
}

}  // namespace platform
