#pragma once

#include <glm/vec2.hpp>

#include "platform/input/Key.h"

namespace platform {

class Input;

// Where the pointer and key events of a frame come from: the window, a script,
// the automated player or a test. Once per frame, before any game logic, the
// source reports what happened since the last frame through the Input's
// Press/Move/Lift/KeyDown calls, in the order it happened.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Poll(Input& input, double realTime) = 0;
};

}  // namespace platform
