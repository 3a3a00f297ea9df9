#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class Animator;
class Material;
}  // namespace platform

// A civilian the player must not hit, on the civilian's root object. A shot on
// one is the level controller's business (the "Victim" zones); the civilian
// itself only turns red in an explosion, which does not kill it, and cheers
// while the level's win is celebrated.
//
// The body mesh is child 0 of the root.
class Citizen final : public platform::Component {
 public:
  static void Describe(platform::TypeBuilder<Citizen>& type) { type.Name("Citizen"); }

 protected:
  void OnCreated() override;
  void OnFrame() override;
  void OnTriggerEntered(platform::Collider& other) override;

 private:
  platform::Handle<platform::Animator> ani;
  // The body's colour after an explosion.
  std::shared_ptr<platform::Material> mat;
};
