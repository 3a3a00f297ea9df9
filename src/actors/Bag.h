#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"

// A bag carried by a character: it rides on the carrier's hand, facing a
// second point, until the carrier dies; then it drops under physics.
class Bag final : public platform::Component {
 public:
  // The hand point the bag sits on; optional (without it the bag stays put).
  platform::Handle<platform::GameObject> side1;
  // The point the bag faces.
  platform::Handle<platform::GameObject> side2;
  // The carrier's state machine.
  platform::Handle<platform::Animator> badBoy;
  // Kinematic while carried; optional (without it the bag stays where it was dropped).
  platform::Handle<platform::Rigidbody> rb;

  static void Describe(platform::TypeBuilder<Bag>& type) {
    type.Name("Bag")
        .Field("side1", &Bag::side1)
        .Field("side2", &Bag::side2)
        .Field("badBoy", &Bag::badBoy)
        .Field("rb", &Bag::rb);
  }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};
