/*
 * Polls two conditions each frame, the level's kill count and then the watched character's die
 * state, until the count is complete and `trigger` ends the polling.
 */
#include "actors/AnimShootingStop.h"

#include "platform/anim/Animator.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "shared/SceneConventions.h"

void AnimShootingStop::OnFirstFrame() {
  anim = GetComponent<platform::Animator>();
  if (!level || !anim) {
    GetWorld().GetLog().Error(
        "{}: AnimShootingStop needs \"level\" (the level's Level controller) and an Animator on its own object; "
        "the watcher does not react",
        GetTransform().Path());
    // OnFrame uses `level` without checking it, so it must not run when this is missing.
    SetEnabled(false);
  }
}

void AnimShootingStop::OnFrame() {
  if (!trigger) return;
  // Tested before the die state: when both hold in one frame, even a civilian freezes instead of
  // cheering.
  if (level->Progress().EveryTargetKilled()) {
    deathStop = true;
    StartRoutine(Wait());
    trigger = false;
  } else if (charAnim && charAnim->IsInState(animation::kDie)) {
    if (sitizen) {
      anim->SetTrigger(std::string(animation::kWin));
    } else {
      anim->StartPlayback();
    }
  }
}

platform::Routine AnimShootingStop::Wait() {
  anim->StartPlayback();
  co_return;
}
