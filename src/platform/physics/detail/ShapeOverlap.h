// Internal to the physics: only its own sources and tests include this header.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace platform {

// A collider's shape where it stands in the world: its centre, and its own
// axes in world directions.
struct PlacedShape {
  ColliderShape shape;
  glm::vec3 position{0.0f};
  glm::mat3 axes{1.0f};
};

// Whether two shapes share some volume, touching surfaces not counted: all a
// trigger needs to know, decided in closed form (spheres, capsules and boxes
// by the distance between their cores, two boxes by separating axes) without
// the contact points and depths a solid contact needs.
[[nodiscard]] bool ShapesOverlap(const PlacedShape& a, const PlacedShape& b) noexcept;

}  // namespace platform
