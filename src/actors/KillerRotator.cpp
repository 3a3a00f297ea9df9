/*
 * Hangs an aim point under the level camera once, so the camera carries it along, and then turns
 * its own object towards that point every frame.
 */
#include "actors/KillerRotator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

void KillerRotator::OnFirstFrame() {
  platform::World& world = GetWorld();
  if (!levelCore) levelCore = world.FindFirst<LevelShared>();
  platform::GameObject* camera = LevelShared::camTranform.Get();
  // Outside a level (a character shown on a menu's backdrop) there is no aim to follow.
  if (!levelCore || camera == nullptr) return;
  platform::GameObject& aimPoint = world.CreateObject(GetGameObject().Name() + " aim point", &camera->GetTransform());
  aimPoint.GetTransform().SetLocalPosition({0.0f, 0.0f, kAimDistance});
  nullGO = aimPoint;
}

void KillerRotator::OnFrame() {
  // Stays empty when the first frame found no level controller or camera; the object's pose is
  // then left alone.
  if (!nullGO) return;
  platform::Transform& aimed = GetTransform();
  if (LevelShared::inShoot) {
    aimed.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  } else {
    aimed.LookAt(nullGO->GetTransform());
  }
}
