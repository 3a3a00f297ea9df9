#pragma once

#include <glm/geometric.hpp>

namespace platform {

// At most `maxStep` from `from` towards `to`, never past it; in any number of dimensions.
template <class Vector>
[[nodiscard]] Vector MoveTowards(Vector from, Vector to, float maxStep) {
  const Vector offset = to - from;
  const float distance = glm::length(offset);
  if (distance <= maxStep || distance == 0.0f) return to;
  return from + offset / distance * maxStep;
}

}  // namespace platform
