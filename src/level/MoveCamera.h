#pragma once

#include "level/Level.h"
#include "platform/anim/Animation.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"

// The level camera's intro and its exit: the intro animation's closing event
// (or the player's first release) hands the view to the player, and at the win
// the camera backs away 10 units.
class MoveCamera final : public platform::Component {
 public:
  // Set once the win has asked the camera to back away.
  bool move = false;
  // The camera's local z when backing away began.
  float camPosZ = 0.0f;
  // The intro animation.
  platform::Handle<platform::Animation> cam;
  platform::Handle<Level> level;

  // The intro animation's closing event.
  void WeaponAnim();
  // Ends the intro now and puts the camera at rest on its holder.
  void MoveCameraStart();
  void MoveCameraBack();

  static void Describe(platform::TypeBuilder<MoveCamera>& type) {
    type.Name("MoveCamera")
        .Field("cam", &MoveCamera::cam)
        .Field("level", &MoveCamera::level)
        .Operation("WeaponAnim", &MoveCamera::WeaponAnim)
        .Operation("MoveCameraStart", &MoveCamera::MoveCameraStart)
        .Operation("MoveCameraBack", &MoveCamera::MoveCameraBack);
  }

 protected:
  void OnFrame() override;
};
