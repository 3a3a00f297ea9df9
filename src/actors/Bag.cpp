/*
 * Moves the bag to `side1` and turns it toward `side2` each frame, except while the carrier is in
 * its die state, when physics moves it instead.
 */
#include "actors/Bag.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "shared/SceneConventions.h"

void Bag::OnFirstFrame() {
  if (!badBoy || !side2) {
    GetWorld().GetLog().Error(
        "{}: Bag needs \"badBoy\" (the carrier's Animator) and \"side2\" (the point it faces); the bag is not carried",
        GetTransform().Path());
    SetEnabled(false);
  }
}

void Bag::OnFrame() {
  // The carrier goes with the other characters at the win.
  if (!badBoy || !side2) return;
  if (badBoy->IsInState(animation::kDie)) {
    // The hand is not followed in this branch, so nothing here overwrites the fall.
    if (rb) rb->isKinematic = false;
  } else if (side1) {
    platform::Transform& bag = GetTransform();
    bag.SetPosition(side1->GetTransform().Position());
    // Turned after the move, so the facing is taken from the new position.
    bag.LookAt(side2->GetTransform());
  }
}
