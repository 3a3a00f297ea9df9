#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

// The game's rotation conventions, in a left-handed frame (x right, y up, z
// forward): Euler angles in degrees applied z first, then x, then y, so positive
// x tilts the view down and positive y turns it right. Quaternions and matrices
// use the ordinary formulas; applied to left-handed coordinates they give
// exactly these turns.

// The rotation of Euler angles (x, y, z) in degrees.
[[nodiscard]] glm::quat QuatFromEuler(glm::vec3 degrees) noexcept;
// The Euler angles of a rotation, each in [0, 360).
[[nodiscard]] glm::vec3 EulerFromQuat(glm::quat rotation) noexcept;
// An angle in degrees brought into [0, 360).
[[nodiscard]] float WrapDegrees(float degrees) noexcept;
// The rotation whose forward (+z) axis points along `forward` and whose up axis
// leans towards `up`; identity for a zero forward.
[[nodiscard]] glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0.0f, 1.0f, 0.0f}) noexcept;

}  // namespace platform
