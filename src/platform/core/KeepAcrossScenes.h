#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

// Keeps its object's whole tree, from its root, alive across scene loads,
// from the moment it is made: a scene's way of asking for a service object
// that outlives it.
class KeepAcrossScenes final : public Component {
 public:
  static void Describe(TypeBuilder<KeepAcrossScenes>& type) { type.Name("KeepAcrossScenes"); }

 protected:
  void OnCreated() override;
};

}  // namespace platform
