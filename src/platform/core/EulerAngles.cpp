#include "platform/core/EulerAngles.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>

namespace platform {
namespace {

constexpr glm::vec3 kAxisX{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kAxisY{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kAxisZ{0.0f, 0.0f, 1.0f};

}  // namespace

glm::quat QuatFromEuler(glm::vec3 degrees) noexcept {
  const glm::vec3 radians = glm::radians(degrees);
  return glm::angleAxis(radians.y, kAxisY) * glm::angleAxis(radians.x, kAxisX) * glm::angleAxis(radians.z, kAxisZ);
}

float WrapDegrees(float degrees) noexcept {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod of a tiny negative angle plus 360 rounds to exactly 360, and -0 is
  // not a reading anyone wants to see.
  return (wrapped >= 360.0f || wrapped == 0.0f) ? 0.0f : wrapped;
}

glm::vec3 EulerFromQuat(glm::quat rotation) noexcept {
  // For R = Ry * Rx * Rz (row r, column c): R[1][2] = -sin x, R[1][0] = cos x sin z,
  // R[1][1] = cos x cos z. Roll is read first; taking it out of R leaves
  // Ry * Rx, whose pitch and yaw entries are of full size, so they stay exact
  // however close to straight up or down the rotation looks. (Reading them
  // straight from R divides by cos x and misreads a pitch of 89.5 as 90.)
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  auto at = [&m](int row, int column) { return m[column][row]; };  // glm is column-major
  const float cosX = std::hypot(at(1, 0), at(1, 1));
  // Looking straight up or down, yaw and roll turn about the same axis, so put
  // it all in yaw.
  const float z = cosX > 1e-4f ? std::atan2(at(1, 0), at(1, 1)) : 0.0f;
  const float sinZ = std::sin(z);
  const float cosZ = std::cos(z);
  const float x = std::atan2(-at(1, 2), at(1, 0) * sinZ + at(1, 1) * cosZ);
  const float y = std::atan2(at(2, 1) * sinZ - at(2, 0) * cosZ, at(0, 0) * cosZ - at(0, 1) * sinZ);
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) noexcept {
  if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 f = glm::normalize(forward);
  glm::vec3 right = glm::cross(up, f);
  if (glm::dot(right, right) < 1e-12f) {
    // Forward is along up, so up says nothing about roll. Looking straight up or
    // down, keep world x as right, as a pitch of -90 or 90 degrees would.
    const glm::vec3 substituteUp = std::abs(f.z) < 0.9f ? glm::vec3(0.0f, 0.0f, f.y > 0.0f ? -1.0f : 1.0f) : kAxisX;
    right = glm::cross(substituteUp, f);
  }
  right = glm::normalize(right);
  const glm::vec3 trueUp = glm::cross(f, right);
  return glm::quat_cast(glm::mat3(right, trueUp, f));
}

}  // namespace platform
