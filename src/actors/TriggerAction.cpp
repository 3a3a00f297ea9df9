/*
 * When a blast enters, kills the linked enemy, if set, and releases the load: its body is handed
 * to the physics, the fall sound plays and this object is destroyed.
 */
#include "actors/TriggerAction.h"

#include "actors/Enemy.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "shared/SceneConventions.h"
#include "shared/SoundNames.h"

void TriggerAction::OnFirstFrame() {
  if (!rb) {
    GetWorld().GetLog().Error(
        "{}: TriggerAction needs \"rb\" (the Rigidbody of the load it holds); the release point does nothing",
        GetTransform().Path());
    SetEnabled(false);
  }
}

void TriggerAction::OnTriggerEntered(platform::Collider& other) {
  if (!other.GetGameObject().CompareTag(tag::kBlast)) return;
  // An enemy that the same blast has already killed ignores this call, so its death is not counted
  // twice.
  if (enemy) enemy->bamm();
  StartAction();
}

void TriggerAction::StartAction() {
  // Without its load (logged at its first frame) the point still goes when shot.
  if (rb) rb->isKinematic = false;
  // Played at a position read before this object is destroyed.
  platform::Audio::Of(GetWorld()).PlayAt(sound::kLoadFall, GetTransform().Position());
  GetWorld().Destroy(GetGameObject());
}
