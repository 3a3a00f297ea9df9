/*
 * Ends the intro by handing control to the level, and later slides the camera backwards a little
 * each frame.
 */
#include "level/MoveCamera.h"

#include "level/Level.h"
#include "platform/anim/Animation.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace {
// How far and how fast the camera backs away at the win: units, units per game second.
constexpr float kBackAwayDistance = 10.0f;
constexpr float kBackAwaySpeed = 3.0f;
}  // namespace

void MoveCamera::WeaponAnim() { level->ActivateUI(); }

void MoveCamera::MoveCameraStart() {
  level->ActivateUI();
  if (cam) cam->SetEnabled(false);
  platform::Transform& camera = GetTransform();
  // Switching the animation off leaves the camera in whatever pose the clip had reached, so it has
  // to be zeroed here.
  camera.SetLocalPosition({0.0f, 0.0f, 0.0f});
  camera.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

void MoveCamera::MoveCameraBack() {
  camPosZ = GetTransform().LocalPosition().z;
  move = true;
}

void MoveCamera::OnFrame() {
  platform::Transform& camera = GetTransform();
  // From a starting z of -2, movement stops once z reaches -12 or just past it.
  if (move && camPosZ - camera.LocalPosition().z < kBackAwayDistance) {
    camera.Translate({0.0f, 0.0f, -kBackAwaySpeed * GetWorld().GetTime().DeltaTime()});
  }
}
