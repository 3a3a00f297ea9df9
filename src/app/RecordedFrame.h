#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/InputEvent.h"

namespace app {

// One frame of a recorded session, as the world was given it: its real time
// step, the screen it played on, whether its window had the focus and was
// minimised at its start (which holds the game clock), and its input.
struct RecordedFrame {
  // Real seconds, as the world's clock counted them (capped, a float).
  float realDelta = 0.0f;
  // Pixels of the actual screen; the events' positions are on it.
  glm::vec2 screen{1080.0f, 1920.0f};
  bool focused = true;
  bool minimised = false;
  std::vector<platform::InputEvent> events;

  bool operator==(const RecordedFrame&) const = default;
};

}  // namespace app
