/*
 * Plays one aim event over as many frames as it needs. Until finger_ exists, each Step looks for a
 * level, waits out a flying bullet and resolves the selector; after that, Steps just drive the
 * finger until it fires or times out. finger_ and flightSeenAt_ carry the state between frames,
 * and both are empty again once Done is returned, ready for the next aim.
 */
#include "app/ScriptAim.h"

#include <string_view>

#include "actors/Enemy.h"
#include "app/ScriptEvent.h"
#include "level/Level.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"

namespace app {
namespace {

// Lines about a script's aims start "script: ".
platform::ModuleLog ScriptLog(platform::World& world) { return {world.GetLog(), "script"}; }

}  // namespace

ActionProgress ScriptAim::Step(const ScriptEvent& event, platform::Input& input, double realTime) {
  if (!finger_) {
    Level* level = world_.FindFirst<Level>();
    if (level == nullptr) {
      ScriptLog(world_).Warn("aim \"{}\": no level is running; skipped ({})", event.selector, event.location);
      return ActionProgress::Done;
    }
    // A bullet still flying decides what is left to aim at; one that never lands holds the script up no longer
    // than an aim that never fires would.
    if (level->Progress().bulletInFlight) {
      // Set on the first frame of the wait and then left alone, so the limit runs from there: with
      // 15 s, a bullet seen at 40.0 holds the aim until 55.0.
      if (!flightSeenAt_) flightSeenAt_ = realTime;
      if (realTime - *flightSeenAt_ < FingerAim::kGiveUpSeconds) return ActionProgress::Running;
      ScriptLog(world_).Warn("aim \"{}\": a bullet has been in flight for {} s; skipped ({})", event.selector,
                             FingerAim::kGiveUpSeconds, event.location);
      flightSeenAt_.reset();
      return ActionProgress::Done;
    }
    flightSeenAt_.reset();
    platform::GameObject* target = Find(event);
    if (target == nullptr) return ActionProgress::Done;
    // Control goes on to the finger's first Step in this same frame. The level and target are not
    // looked up again for this aim.
    finger_.emplace(world_, *level, *target, realTime);
  }
  const FingerAim::Outcome outcome = finger_->Step(input, realTime);
  if (outcome == FingerAim::Outcome::Aiming) return ActionProgress::Running;
  if (outcome == FingerAim::Outcome::TimedOut) {
    ScriptLog(world_).Warn("aim \"{}\": no shot within {} s; the finger lifted ({})", event.selector,
                           FingerAim::kGiveUpSeconds, event.location);
  }
  finger_.reset();
  return ActionProgress::Done;
}

platform::GameObject* ScriptAim::Find(const ScriptEvent& event) const {
  const std::string_view selector = event.selector;
  // A registered type name wins over an object path of the same spelling. Names are compared
  // exactly, so a component of a derived type does not match its base's name.
  if (world_.Types().Find(selector) != nullptr) {
    for (platform::Component* component : world_.FindAll<platform::Component>()) {
      if (component->Type().Name() != selector) continue;
      // The cast gives null for anything but an Enemy, so other component types skip the alive
      // test.
      if (const auto* target = dynamic_cast<const Enemy*>(component); target != nullptr && !target->Alive()) continue;
      return &component->GetGameObject();
    }
    ScriptLog(world_).Warn("aim \"{}\" matches no active object carrying it{}; skipped ({})", selector,
                           selector == "Enemy" ? " that is still alive" : "", event.location);
    return nullptr;
  }
  platform::GameObject* object = world_.Find(selector);
  if (object == nullptr) {
    ScriptLog(world_).Warn("aim \"{}\" matches no active object; skipped ({})", selector, event.location);
  }
  return object;
}

}  // namespace app
