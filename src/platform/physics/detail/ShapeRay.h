// Internal to the physics: only its own sources and tests include this header.
#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/detail/ShapeOverlap.h"

namespace platform {

// Where a ray first enters a shape: the fraction of the way from its start to
// its end, and the shape's outward normal there, of length 1.
struct RayEntry {
  float fraction = 0.0f;
  glm::vec3 normal{0.0f};
};

// What can be told in closed form of the ray from `from` to `to` and a shape.
// A ray that starts inside the shape or on its surface, or that has no length,
// misses it. One that passes within 0.02 of the surface without going 0.02
// deep is undecided: what counts as struck there is what Bullet's own ray
// test makes of it, as the game's aim has always been judged by it.
struct RayVerdict {
  enum class Kind { Misses, Enters, Undecided };
  Kind kind = Kind::Misses;
  RayEntry entry;  // for one that enters
};

[[nodiscard]] RayVerdict JudgeRay(const PlacedShape& placed, glm::vec3 from, glm::vec3 to) noexcept;

}  // namespace platform
