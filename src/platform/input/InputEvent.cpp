/*
 * Replays a recorded event as the matching Input call; a key event's position and a pointer
 * event's key are ignored.
 */
#include "platform/input/InputEvent.h"

#include "platform/input/Input.h"

namespace platform {

void InputEvent::ApplyTo(Input& input) const {
  switch (kind) {
    case Kind::Press: input.Press(position); break;
    case Kind::Move: input.Move(position); break;
    case Kind::Lift: input.Lift(position); break;
    case Kind::Key: input.KeyDown(key); break;
  }
}

}  // namespace platform
