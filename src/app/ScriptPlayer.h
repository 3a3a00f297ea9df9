#pragma once

#include <cstddef>
#include <map>
#include <memory>

#include "app/Script.h"
#include "app/ScriptActionHandler.h"
#include "platform/input/InputSource.h"
#include "platform/log/ModuleLog.h"

namespace app {

// Plays a Script as the frame's input source. Each Poll carries out, in order,
// every event whose time has come, and stops at the first that must wait:
// - an event with "at" waits until real time since start reaches it;
// - {"wait":S} waits until S real seconds after the previous event finished
//   (the first event counts from the start); with "at" as well, both must hold;
// - a click or aim is handed to the action handler for its kind and holds up
//   the events after it until the handler reports Done; with no handler it is
//   skipped with a log line.
// An event finishes at the real time of the Poll that carries it out.
class ScriptPlayer : public platform::InputSource {
 public:
  // Pointer positions in a script are pixels of this screen.
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  ScriptPlayer(Script script, platform::Log& log);

  // Replaces the handler for events of one kind (Click or Aim); null removes it.
  void SetActionHandler(ScriptEvent::Kind kind, std::unique_ptr<ScriptActionHandler> handler);

  void Poll(platform::Input& input, double realTime) override;

  // Every event has been carried out.
  [[nodiscard]] bool Finished() const noexcept { return next_ == script_.Events().size(); }

 private:
  [[nodiscard]] bool Due(const ScriptEvent& event, double realTime) const noexcept;
  // False while the event is still running and must be stepped again next frame.
  [[nodiscard]] bool Perform(const ScriptEvent& event, platform::Input& input, double realTime);
  [[nodiscard]] bool PerformAction(const ScriptEvent& event, platform::Input& input, double realTime);

  Script script_;
  platform::ModuleLog log_;
  std::map<ScriptEvent::Kind, std::unique_ptr<ScriptActionHandler>> handlers_;
  std::size_t next_ = 0;
  double lastFinished_ = 0.0;
};

}  // namespace app
