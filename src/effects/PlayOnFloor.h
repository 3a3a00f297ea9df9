#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

// An effect that plays only where it lies on a floor: its particle system
// starts before its first frame when the object is tipped more than 45
// degrees about its x axis (a splash laid flat), and stays still on a wall.
class PlayOnFloor final : public platform::Component {
 public:
  // Degrees about x beyond which the object lies on a floor.
  static constexpr float kFloorTilt = 45.0f;

  static void Describe(platform::TypeBuilder<PlayOnFloor>& type) { type.Name("PlayOnFloor"); }

 protected:
  void OnFirstFrame() override;
};
