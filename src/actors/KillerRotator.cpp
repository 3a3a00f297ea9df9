#include "actors/KillerRotator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

void KillerRotator::OnFirstFrame() {
  platform::World& world = GetWorld();
  if (!levelCore) levelCore = world.FindFirst<LevelShared>();
  platform::GameObject* camera = LevelShared::camTranform.Get();
  if (!levelCore || camera == nullptr) {
    world.GetLog().Error("{}: KillerRotator finds no level controller and camera to aim along; it stays at rest",
                         GetTransform().Path());
    SetEnabled(false);
    return;
  }
  platform::GameObject& aimPoint = world.CreateObject(GetGameObject().Name() + " aim point", &camera->GetTransform());
  aimPoint.GetTransform().SetLocalPosition({0.0f, 0.0f, kAimDistance});
  nullGO = aimPoint;
}

void KillerRotator::OnFrame() {
  if (!nullGO) return;
  platform::Transform& aimed = GetTransform();
  if (LevelShared::inShoot) {
    aimed.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  } else {
    aimed.LookAt(nullGO->GetTransform());
  }
}
