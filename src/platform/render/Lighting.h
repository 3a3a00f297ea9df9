#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Color.h"

namespace platform {

// The one sun and the ambient light that "flat" materials are lit by.
struct Lighting {
  glm::vec3 sunDirection{0.35f, -0.8f, 0.5f};  // the way the sunlight travels; need not be unit length
  Color sunColor{0.75f, 0.72f, 0.68f, 1.0f};
  Color ambientColor{0.42f, 0.44f, 0.48f, 1.0f};
  bool shadows = true;
  // World units around the main camera's view that cast and take shadows.
  float shadowReach = 40.0f;
};

}  // namespace platform
