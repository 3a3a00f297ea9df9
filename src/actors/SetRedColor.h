#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class Material;
}  // namespace platform

// A prop that a blast ("Bomb") scorches: every material slot of the mesh on
// its own object turns red, for good.
class SetRedColor final : public platform::Component {
 public:
  static void Describe(platform::TypeBuilder<SetRedColor>& type) { type.Name("SetRedColor"); }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnTriggerEntered(platform::Collider& other) override;

 private:
  // The scorched look.
  std::shared_ptr<platform::Material> mat;
};
