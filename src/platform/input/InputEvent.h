#pragma once

#include <glm/vec2.hpp>

#include "platform/input/Key.h"

namespace platform {

class Input;

// One report of an input source, as Input received it: the pointer going
// down, moving or coming up at a position (pixels of the actual screen), or a
// key going down. Reporting the same events again, in the same order, puts an
// Input in the same state, which is what a replayed session relies on.
struct InputEvent {
  enum class Kind { Press, Move, Lift, Key };

  Kind kind = Kind::Move;
  glm::vec2 position{0.0f};  // Press, Move and Lift
  Key key = Key::Escape;     // Key

  // Reports the event to `input`, as its source did.
  void ApplyTo(Input& input) const;

  bool operator==(const InputEvent&) const = default;
};

}  // namespace platform
