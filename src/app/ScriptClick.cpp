/*
 * Plays one click event as a press, a lift and a closing frame, keeping its place in stage_
 * between calls to Step. The selector is resolved once, on the first call, either through
 * ClickableButtons or as an object path. A click resolved on frame 10 presses there, lifts on
 * frame 11 and returns Done on frame 12.
 */
#include "app/ScriptClick.h"

#include <string_view>

#include "app/ClickableButtons.h"
#include "app/ScriptEvent.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/ModuleLog.h"
#include "platform/ui/RectTransform.h"

namespace app {
namespace {

// Lines about a script's clicks start "script: ".
platform::ModuleLog ScriptLog(platform::World& world) { return {world.GetLog(), "script"}; }

}  // namespace

ActionProgress ScriptClick::Step(const ScriptEvent& event, platform::Input& input, double /*realTime*/) {
  switch (stage_) {
    case Stage::Idle: {
      const platform::RectTransform* element = Find(event);
      // The stage is still Idle here, so a skipped click leaves nothing to undo for the next
      // event.
      if (element == nullptr) return ActionProgress::Done;
      // The point is kept rather than the element, so the lift lands where the press did even if
      // the element has moved or gone by the next frame.
      pressedAt_ = element->ScreenCenter();
      input.Press(pressedAt_);
      stage_ = Stage::Pressed;
      return ActionProgress::Running;
    }
    case Stage::Pressed:
      input.Lift(pressedAt_);
      stage_ = Stage::Lifted;
      return ActionProgress::Running;
    case Stage::Lifted:
      break;
  }
  // Without this the next click would start at Lifted and be reported Done without pressing
  // anything.
  stage_ = Stage::Idle;
  return ActionProgress::Done;
}

const platform::RectTransform* ScriptClick::Find(const ScriptEvent& event) const {
  const std::string_view selector = event.selector;
  // "Type.Operation" names a registered component type before the dot; any
  // other selector is an object path, whose names may hold dots themselves.
  const std::size_t dot = selector.find('.');
  // A slash rules out the operation form, and so does an unregistered name before the first dot:
  // "Menu/Play.Big" is looked up as a path.
  if (dot != std::string_view::npos && selector.find('/') == std::string_view::npos &&
      world_.Types().Find(selector.substr(0, dot)) != nullptr) {
    const platform::RectTransform* button = ButtonLeadingTo(world_, selector.substr(0, dot), selector.substr(dot + 1));
    if (button == nullptr) {
      ScriptLog(world_).Warn("click \"{}\" matches no active, interactable button; skipped ({})", selector,
                             event.location);
    }
    return button;
  }
  const platform::GameObject* object = world_.Find(selector);
  // An object that exists but has no RectTransform ends in the same warning as a path that finds
  // nothing.
  const platform::RectTransform* element =
      object != nullptr ? object->GetComponent<platform::RectTransform>() : nullptr;
  if (element == nullptr) {
    ScriptLog(world_).Warn("click \"{}\" matches no active interface element; skipped ({})", selector, event.location);
  }
  return element;
}

const platform::RectTransform* ScriptClick::ButtonLeadingTo(const platform::World& world,
                                                            std::string_view componentType,
                                                            std::string_view operation) {
  return ClickableButtons(world).LeadingTo(componentType, operation);
}

}  // namespace app
