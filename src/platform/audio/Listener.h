#pragma once

#include <glm/vec3.hpp>

namespace platform {

// Where the player hears from: the main camera's place and its right hand.
struct Listener {
  glm::vec3 position{0.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
};

}  // namespace platform
