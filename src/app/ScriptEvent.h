#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/input/Key.h"

namespace app {

// One step of an input script (see Script). Which fields apply depends on the
// kind; the others keep their defaults.
struct ScriptEvent {
  enum class Kind {
    PointerDown,  // {"pointer":"down","x":X,"y":Y}
    PointerMove,  // {"pointer":"move","x":X,"y":Y}
    PointerUp,    // {"pointer":"up","x":X,"y":Y}
    Key,          // {"key":"Escape"}
    Release,      // {"release":true}: lift the pointer where it is, if held
    Wait,         // {"wait":S}
    Click,        // {"click":SELECTOR}: carried out by a ScriptActionHandler
    Aim,          // {"aim":SELECTOR}: carried out by a ScriptActionHandler
  };

  Kind kind = Kind::Wait;
  // Seconds of real time since start; the event waits until then. Unset: no
  // such condition.
  std::optional<double> at;
  // Wait: real seconds, 0 or more, counted from when the previous event finished.
  double wait = 0.0;
  // Pointer events: pixels of the 1080x1920 reference screen, origin
  // bottom-left, y up; the player scales them to the actual screen.
  glm::vec2 position{0.0f};
  // Key events.
  platform::Key key = platform::Key::Escape;
  // Click and Aim: an object path, or Component.Operation (click) or a
  // component type (aim); interpreted by the handler.
  std::string selector;
  // JSON pointer of the event in its file ("/events/3"), for messages.
  std::string location;
};

}  // namespace app
