/*
 * Runs a controller's state machine on top of a clip player. Triggers gather in a list until a
 * transition takes them; each advance takes at most one transition and then moves the clip.
 * StartAfresh does all the loading, and the state index means something only while a controller is
 * loaded.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/anim/AnimationController.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadError.h"
#include "platform/log/Log.h"

namespace platform {

void Animator::SetController(std::string name) {
  controller = std::move(name);
  // While switched off only the name is stored; OnEnabled loads it later.
  if (IsActiveAndEnabled()) StartAfresh();
}

void Animator::SetTrigger(const std::string& trigger) {
  // Each name is held once, so setting a trigger twice before it is taken causes one transition.
  if (!IsTriggerSet(trigger)) triggers_.push_back(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) { std::erase(triggers_, trigger); }

bool Animator::IsTriggerSet(std::string_view trigger) const noexcept {
  return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
}

const std::string& Animator::CurrentStateName() const noexcept {
  static const std::string kNone;
  return loaded_ != nullptr ? loaded_->States()[state_].name : kNone;
}

void Animator::OnEnabled() {
  AnimationSystem::Of(GetWorld()).Add(*this);
  StartAfresh();
}

void Animator::OnDisabled() { AnimationSystem::Of(GetWorld()).Remove(*this); }

void Animator::StartAfresh() {
  // Cleared before the load, so that an empty name or a failed load leaves the machine idle
  // instead of running the previous controller.
  triggers_.clear();
  playback_ = false;
  loaded_.reset();
  player_.Clear();
  if (controller.empty()) return;
  try {
    // The world's library reads each controller file once; asking again is a lookup.
    loaded_ = AnimationSystem::Of(GetWorld()).Library().Controller(controller);
  } catch (const LoadError& error) {
    GetWorld().GetLog().Error("'{}': Animator has no state machine: {}", GetTransform().Path(), error.what());
    return;
  }
  Enter(loaded_->DefaultState());
}

void Animator::Advance(float delta) {
  if (loaded_ == nullptr || playback_) return;
  // Transitions go first, so a newly entered clip already moves by this frame's time. A clip that
  // reaches its end below is therefore left through "atEnd" on the next advance.
  TakeTransition();
  const AnimationController::State& state = loaded_->States()[state_];
  player_.Advance(delta * state.speed, state.loop, *this);
}

void Animator::TakeTransition() {
  for (const AnimationController::Transition& transition : loaded_->Transitions()) {
    // With a "from", skipped unless that is the current state; without one, skipped when the
    // target is already current. A transition that names the same state at both ends is still
    // taken and restarts its clip.
    if (transition.from ? *transition.from != state_ : transition.to == state_) continue;
    if (transition.trigger.empty()) {
      if (!player_.AtEnd()) continue;
    } else {
      if (!IsTriggerSet(transition.trigger)) continue;
      ResetTrigger(transition.trigger);
    }
    Enter(transition.to);
    return;
  }
}

void Animator::Enter(std::size_t state) {
  state_ = state;
  player_.Start(loaded_->States()[state].clip, *this);
}

}  // namespace platform
