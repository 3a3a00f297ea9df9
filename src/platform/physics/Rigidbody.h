#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

// Puts its object under the physics. A dynamic body falls (unless useGravity is
// off), collides with every solid collider and comes to rest; after each
// physics step its object's transform is set to where the body went, and a
// transform moved by game code moves the body there. A kinematic body is moved
// to its transform at each step and pushes dynamic bodies aside. The body's
// shape is made of the solid colliders on its own object; without one it
// stays where it is. The fields may be changed at any time; a change takes
// effect at the next physics step or ray cast.
class Rigidbody : public Component {
 public:
  static void Describe(TypeBuilder<Rigidbody>& type) {
    type.Name("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity);
  }

  float mass = 1.0f;
  bool isKinematic = false;
  bool useGravity = true;

 protected:
  // Join and leave the physics world.
  void OnEnabled() final;
  void OnDisabled() final;
};

}  // namespace platform
