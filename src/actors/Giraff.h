#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "shared/LevelShared.h"

// An animal that follows the scope: its neck bone turns as the level camera
// turns and bends as it tilts, and goes back to rest while a bullet flies.
// Runs after the per-frame logic and the animation, so the neck's pose wins
// over the animated one.
class Giraff final : public platform::Component {
 public:
  // --- Set in the scene ---
  // The neck bone.
  platform::Handle<platform::GameObject> spineBone;
  // The level controller; without it the animal keeps its animated pose.
  platform::Handle<LevelShared> levelCore;

  static void Describe(platform::TypeBuilder<Giraff>& type) {
    type.Name("Giraff").Field("spineBone", &Giraff::spineBone).Field("levelCore", &Giraff::levelCore);
  }

 protected:
  void OnFirstFrame() override;
  void OnLateFrame() override;

 private:
  // World Euler angles before the first frame, in degrees: the camera's and the bone's.
  glm::vec3 nullPosCam{0.0f};
  glm::vec3 nullPosBone{0.0f};
};
