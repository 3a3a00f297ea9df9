/*
 * Polls the animator every frame; with no animator set, the effect stays.
 */
#include "effects/particleStop.h"

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "shared/SceneConventions.h"

void particleStop::OnFrame() {
  if (anim && anim->IsInState(animation::kDie)) GetWorld().Destroy(GetGameObject());
}
