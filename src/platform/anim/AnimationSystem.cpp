/*
 * Keeps handles to the components that joined and advances them once per step, animators before
 * animations. Both lists go through the same copy-and-check loop, because advancing a member can
 * fire events that change the lists.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"

namespace platform {
namespace {

template <class T>
void Forget(std::vector<Handle<T>>& members, const T& gone) {
  std::erase_if(members, [&gone](const Handle<T>& member) { return member.Get() == &gone; });
}

}  // namespace

void AnimationSystem::Add(Animator& animator) { animators_.emplace_back(animator); }

void AnimationSystem::Remove(const Animator& animator) { Forget(animators_, animator); }

void AnimationSystem::Add(Animation& animation) { animations_.emplace_back(animation); }

void AnimationSystem::Remove(const Animation& animation) { Forget(animations_, animation); }

// Over a copy: an event may switch animations on and off, or destroy them.
template <class T>
void AnimationSystem::AdvanceAll(const std::vector<Handle<T>>& members, float delta) {
  const std::vector<Handle<T>> stepping = members;
  for (const Handle<T>& member : stepping) {
    T* animated = member.Get();
    // Checked at each member's turn, since an earlier member's event may have switched it off or
    // destroyed it.
    if (animated != nullptr && animated->IsActiveAndEnabled()) animated->Advance(delta);
  }
}

void AnimationSystem::Step(World& world) {
  const float delta = world.GetTime().DeltaTime();
  AdvanceAll(animators_, delta);
  // This list is copied only now, so an animation switched on by an animator's event already
  // advances in this step.
  AdvanceAll(animations_, delta);
}

}  // namespace platform
