// Internal to the physics: only its own sources include this header.
#pragma once

#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/core/PlacementWatch.h"

namespace platform {

class Rigidbody;
class Collider;

// What the physics keeps for each enabled rigid body.
struct BodyEntry {
  explicit BodyEntry(Rigidbody& owner);

  Rigidbody* rigidbody;
  btCompoundShape compound{false};
  btRigidBody body;
  std::vector<Collider*> parts;  // its solid colliders, in the compound's child order
  bool kinematic = false;             // as built
  float mass = 0.0f;
  bool gravity = true;
  bool inWorld = false;
  PlacementWatch watch;  // the transform as it was when body and transform last agreed
};

}  // namespace platform
