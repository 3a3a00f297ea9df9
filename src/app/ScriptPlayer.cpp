/*
 * Feeds a script's events to the input, in script order, as real time reaches them. Each Poll
 * starts at the event next_ points to, asks Due whether its time has come and lets Perform carry
 * it out, going on until one is not ready or the script ends. Clicks and aims go through
 * PerformAction to a handler, which may need several Polls.
 */
#include "app/ScriptPlayer.h"

#include "platform/input/Input.h"

namespace app {
namespace {

// Real time is a sum of float frame times, so a deadline that falls exactly on
// a frame boundary can miss it by a rounding error; it should not slip a frame.
constexpr double kTimeTolerance = 1e-6;

// With a deadline of 0.3, a summed time of 0.2999999 counts as reached, so the event plays on this
// frame and not the next.
bool Reached(double realTime, double deadline) noexcept { return realTime + kTimeTolerance >= deadline; }

}  // namespace

ScriptPlayer::ScriptPlayer(Script script, platform::Log& log) : script_(std::move(script)), log_(log, "script") {}

void ScriptPlayer::SetActionHandler(ScriptEvent::Kind kind, std::unique_ptr<ScriptActionHandler> handler) {
  handlers_[kind] = std::move(handler);
}

void ScriptPlayer::Poll(platform::Input& input, double realTime) {
  while (!Finished()) {
    const ScriptEvent& event = script_.Events()[next_];
    // Due is tested first, so an action is not stepped before its time. Either failure leaves
    // next_ and lastFinished_ alone, and the next Poll takes up the same event.
    if (!Due(event, realTime) || !Perform(event, input, realTime)) return;
    lastFinished_ = realTime;
    ++next_;
  }
}

bool ScriptPlayer::Due(const ScriptEvent& event, double realTime) const noexcept {
  if (event.at && !Reached(realTime, *event.at)) return false;
  // Both conditions must hold: after an event finished at 2.0, a wait of 0.5 with "at" 3.0 ends at
  // 3.0.
  if (event.kind == ScriptEvent::Kind::Wait) return Reached(realTime, lastFinished_ + event.wait);
  return true;
}

bool ScriptPlayer::Perform(const ScriptEvent& event, platform::Input& input, double realTime) {
  // On a 540x960 screen the scale is 0.5 each way, so script position (1080, 960) lands at (540,
  // 480).
  const glm::vec2 scale = input.ScreenSize() / glm::vec2(kReferenceWidth, kReferenceHeight);
  switch (event.kind) {
    case ScriptEvent::Kind::PointerDown:
      input.Press(event.position * scale);
      return true;
    case ScriptEvent::Kind::PointerMove:
      input.Move(event.position * scale);
      return true;
    case ScriptEvent::Kind::PointerUp:
      input.Lift(event.position * scale);
      return true;
    case ScriptEvent::Kind::Key:
      input.KeyDown(event.key);
      return true;
    case ScriptEvent::Kind::Release:
      if (input.PointerHeld()) input.Lift(input.PointerPosition());
      return true;
    case ScriptEvent::Kind::Wait:
      return true;
    case ScriptEvent::Kind::Click:
    case ScriptEvent::Kind::Aim:
      return PerformAction(event, input, realTime);
  }
  return true;
}

bool ScriptPlayer::PerformAction(const ScriptEvent& event, platform::Input& input, double realTime) {
  if (const auto found = handlers_.find(event.kind); found != handlers_.end() && found->second) {
    return found->second->Step(event, input, realTime) == ActionProgress::Done;
  }
  const char* kind = event.kind == ScriptEvent::Kind::Click ? "click" : "aim";
  log_.Warn("no handler for {} \"{}\"; skipped ({}: {})", kind, event.selector, script_.FileName(), event.location);
  return true;
}

}  // namespace app
