#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

// A collider's shape in its object's frame, already multiplied by the object's
// world scale: what the physics builds its collision shape from.
struct ColliderShape {
  enum class Kind { Sphere, Box, Capsule };

  Kind kind = Kind::Sphere;
  glm::vec3 halfExtents{0.0f};  // box
  float radius = 0.0f;          // sphere and capsule
  float height = 0.0f;          // capsule: the whole length, both caps included
  int axis = 1;                 // capsule: the axis its length lies along, 0 x, 1 y, 2 z

  [[nodiscard]] bool operator==(const ColliderShape&) const = default;
};

// The base of the shapes the physics knows. A collider takes part in ray casts
// and trigger events while it is enabled on an object active in hierarchy; it
// follows its object's world position, rotation and scale, and reads the
// object's tag and layer as they are at the time. On an object with a
// Rigidbody, a solid (non-trigger) collider is part of the body and moves with
// it; a trigger always follows the transform.
class Collider : public Component {
 public:
  // In the object's own frame, before its scale.
  glm::vec3 center{0.0f};
  // A trigger volume reports what begins to touch it and stops nothing.
  bool isTrigger = false;

  [[nodiscard]] virtual ColliderShape ScaledShape(glm::vec3 scale) const = 0;

 protected:
  // The fields every collider shares, for the Describe of each shape.
  template <class T>
  static void DescribeCollider(TypeBuilder<T>& type) {
    type.Field("center", &Collider::center).Field("isTrigger", &Collider::isTrigger);
  }

  // Join and leave the physics world.
  void OnEnabled() final;
  void OnDisabled() final;

 private:
  friend class PhysicsWorld;
  int physicsSlot_ = -1;  // where the physics keeps this collider's entry while it is enabled
};

}  // namespace platform
