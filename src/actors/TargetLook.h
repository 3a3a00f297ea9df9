#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

// A target's marker: it turns about the vertical to face the level camera
// and bobs up and down by 1/15 unit, 5 radians a second of game time.
class TargetLook final : public platform::Component {
 public:
  static void Describe(platform::TypeBuilder<TargetLook>& type) { type.Name("TargetLook"); }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // The bob's phase, in radians.
  float x = 0.0f;
  // The marker's local height at rest.
  float y = 0.0f;
};
