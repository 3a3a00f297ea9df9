/*
 * Guards the state changes and deferred work a component can ask for, then hands them to its
 * world, which holds the routines and delayed calls. Routines and delayed calls pass through
 * CanRun first, and a refusal is logged and changes nothing.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {

Transform& Component::GetTransform() const noexcept { return owner_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Until the owner is live only the flag changes, and the world is not told.
  if (owner_->IsLive()) GetWorld().Sync(*this);
}

// The enabled flag is not tested, so a disabled component on an active object still qualifies.
bool Component::CanRun() const noexcept {
  return owner_->IsLive() && owner_->ActiveInHierarchy() && !beingDestroyed_ && !owner_->IsBeingDestroyed();
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!CanRun()) {
    GetWorld().GetLog().Warn("{} on '{}': a routine cannot start while the object is inactive; not started",
                             Type().Name(), owner_->GetTransform().Path());
    return {};
  }
  return GetWorld().routines_.Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId routine) { GetWorld().routines_.Stop(routine); }

void Component::StopAllRoutines() { GetWorld().routines_.StopAll(*this); }

void Component::Invoke(std::string operation, float delaySeconds, Argument argument) {
  if (!CanRun()) {
    GetWorld().GetLog().Warn("{} on '{}': a delayed call of {} cannot be made while the object is inactive; not made",
                             Type().Name(), owner_->GetTransform().Path(), operation);
    return;
  }
  World& world = GetWorld();
  const Time& time = world.GetTime();
  // A negative delay counts as 0: at game time 12, a delay of -3 is due at 12.
  world.delayedCalls_.push_back(World::DelayedCall{this, std::move(operation), std::move(argument),
                                                   time.GameTime() + std::max(delaySeconds, 0.0f), time.FrameCount()});
}

void Component::CancelInvokes() {
  std::erase_if(GetWorld().delayedCalls_, [this](const World::DelayedCall& call) { return call.target.Id() == Id(); });
}

}  // namespace platform
