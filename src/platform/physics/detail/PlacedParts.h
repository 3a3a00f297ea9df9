// Internal to the physics: only its own sources include this header.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <LinearMath/btTransform.h>

#include "platform/physics/detail/ColliderEntry.h"
#include "platform/physics/detail/ShapeOverlap.h"

namespace platform {

// A collision shape the physics built from a collider, where it stands.
[[nodiscard]] PlacedShape PlacedOf(const btCollisionShape& shape, const btTransform& placement);

// Calls `visit` with each collider of a collision object, the collision shape
// built from it and where that stands: a body's parts in their order, or the
// object's own collider.
template <class Visit>
void ForEachPart(const btCollisionObject& object, Visit&& visit) {
  const btCollisionShape& shape = *object.getCollisionShape();
  if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
    visit(ColliderOf(&object, 0), shape, object.getWorldTransform());
    return;
  }
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  for (int part = 0; part < compound.getNumChildShapes(); ++part) {
    visit(ColliderOf(&object, part), *compound.getChildShape(part),
          object.getWorldTransform() * compound.getChildTransform(part));
  }
}

}  // namespace platform
