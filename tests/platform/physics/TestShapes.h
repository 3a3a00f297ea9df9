// Shapes the physics' closed-form tests are held against Bullet with, and the
// turns and bases that place them.
#pragma once

#include <LinearMath/btMatrix3x3.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include "platform/physics/Collider.h"

namespace physicstest {

using platform::ColliderShape;

inline const ColliderShape kBall{.kind = ColliderShape::Kind::Sphere, .radius = 0.5f};
inline const ColliderShape kCrate{.kind = ColliderShape::Kind::Box, .halfExtents = {0.5f, 0.4f, 0.6f}};
// 1.6 long on y, 0.3 round.
inline const ColliderShape kPole{.kind = ColliderShape::Kind::Capsule, .radius = 0.3f, .height = 1.6f, .axis = 1};
// 2 long on x, 0.25 round.
inline const ColliderShape kBeam{.kind = ColliderShape::Kind::Capsule, .radius = 0.25f, .height = 2.0f, .axis = 0};

inline glm::mat3 Turn(glm::vec3 degrees) { return glm::mat3_cast(glm::quat(glm::radians(degrees))); }

inline btMatrix3x3 BasisOf(const glm::mat3& axes) {
  return {axes[0].x, axes[1].x, axes[2].x, axes[0].y, axes[1].y, axes[2].y, axes[0].z, axes[1].z, axes[2].z};
}

}  // namespace physicstest
