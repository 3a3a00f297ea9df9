#pragma once

namespace platform {
class Input;
}

namespace app {

struct ScriptEvent;

enum class ActionProgress { Running, Done };

// Carries out the script events that need the scene: click and aim. The
// ScriptPlayer calls Step once per frame, during the frame's input step, from
// the first frame the event is due until Step returns Done; later events wait
// meanwhile, so an aim may take many frames. Step reports what the finger does
// through the Input (Press, Move, Lift), like any input source. A selector that
// matches nothing is logged and reported Done at once.
class ScriptActionHandler {
 public:
  virtual ~ScriptActionHandler() = default;
  virtual ActionProgress Step(const ScriptEvent& event, platform::Input& input, double realTime) = 0;
};

}  // namespace app
