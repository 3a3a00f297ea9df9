/*
 * Scales the radius by the largest absolute axis scale: 0.5 under (-3, 1, 2) becomes 1.5.
 */
#include "platform/physics/SphereCollider.h"

#include <glm/common.hpp>

namespace platform {

ColliderShape SphereCollider::ScaledShape(glm::vec3 scale) const {
  const glm::vec3 size = glm::abs(scale);
  return {.kind = ColliderShape::Kind::Sphere, .radius = radius * glm::max(size.x, glm::max(size.y, size.z))};
}

}  // namespace platform
