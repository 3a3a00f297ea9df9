/*
 * Halves a box's scaled edge lengths, their signs dropped so mirroring scales give no negative
 * extent.
 */
#include "platform/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace platform {

ColliderShape BoxCollider::ScaledShape(glm::vec3 scale) const {
  return {.kind = ColliderShape::Kind::Box, .halfExtents = glm::abs(size * scale) * 0.5f};
}

}  // namespace platform
