#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

// Removes its object when told, by a button or an animation event: a muzzle
// flash's clip ends by calling DestroyThis.
class DestroySelf final : public platform::Component {
 public:
  void DestroyThis();

  static void Describe(platform::TypeBuilder<DestroySelf>& type) {
    type.Name("DestroySelf").Operation("DestroyThis", &DestroySelf::DestroyThis);
  }
};
