#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "shared/LevelShared.h"

// An armed character's weapon (or body) that aims wherever the player aims:
// at a point 50 units ahead of the level camera. While a bullet flies it is
// back at its rest pose.
class KillerRotator final : public platform::Component {
 public:
  // How far ahead of the camera the aim point sits, in world units.
  static constexpr float kAimDistance = 50.0f;

  // The level controller, whose camera is aimed along; when the scene leaves
  // it unset (a character of a prefab), the scene's own level controller.
  platform::Handle<LevelShared> levelCore;

  static void Describe(platform::TypeBuilder<KillerRotator>& type) {
    type.Name("KillerRotator").Field("levelCore", &KillerRotator::levelCore);
  }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // The aim point, under the camera for the rest of the scene.
  platform::Handle<platform::GameObject> nullGO;
};
