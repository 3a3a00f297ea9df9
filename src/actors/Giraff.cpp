#include "actors/Giraff.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

void Giraff::OnFirstFrame() {
  if (!spineBone) {
    GetWorld().GetLog().Error("{}: Giraff needs \"spineBone\" (the neck bone to turn); the animal does not follow the aim",
                              GetTransform().Path());
    SetEnabled(false);
    return;
  }
  if (levelCore && LevelShared::camTranform) nullPosCam = LevelShared::camTranform->GetTransform().EulerAngles();
  nullPosBone = spineBone->GetTransform().EulerAngles();
}

// The angles are the engine's, 0 to 360, taken as they come: a difference
// across 0 is off by a whole turn, which is no turn at all.
void Giraff::OnLateFrame() {
  if (!levelCore || !spineBone || !LevelShared::camTranform) return;
  const glm::vec3 turned = nullPosCam - LevelShared::camTranform->GetTransform().EulerAngles();
  platform::Transform& bone = spineBone->GetTransform();
  if (LevelShared::inShoot) {
    bone.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  } else {
    bone.SetEulerAngles({nullPosBone.x, nullPosBone.y - turned.y, nullPosBone.z - turned.x});
  }
}
