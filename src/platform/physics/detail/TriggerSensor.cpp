#include "platform/physics/detail/TriggerSensor.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/core/GameObject.h"
#include "platform/physics/detail/BulletConversions.h"
#include "platform/physics/detail/ColliderEntry.h"
#include "platform/physics/detail/ShapeOverlap.h"

namespace platform {
namespace {

// The shape as the physics built it from a collider.
PlacedShape PlacedOf(const btCollisionShape& shape, const btTransform& placement) {
  const btMatrix3x3& basis = placement.getBasis();
  PlacedShape placed{.shape = {},
                     .position = ToGlm(placement.getOrigin()),
                     .axes = glm::mat3(ToGlm(basis.getColumn(0)), ToGlm(basis.getColumn(1)), ToGlm(basis.getColumn(2)))};
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      placed.shape = {.kind = ColliderShape::Kind::Sphere,
                      .radius = static_cast<const btSphereShape&>(shape).getRadius()};
      break;
    case BOX_SHAPE_PROXYTYPE:
      placed.shape = {.kind = ColliderShape::Kind::Box,
                      .halfExtents = ToGlm(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin())};
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      placed.shape = {.kind = ColliderShape::Kind::Capsule,
                      .radius = capsule.getRadius(),
                      .height = 2.0f * (capsule.getHalfHeight() + capsule.getRadius()),
                      .axis = capsule.getUpAxis()};
      break;
    }
    default:
      assert(false && "TriggerSensor: a collider shape the physics does not build");
  }
  return placed;
}

// Calls `visit` with each collider of a collision object, its shape and its
// place: a body's parts, or the object's own collider.
template <class Visit>
void ForEachPart(const btCollisionObject& object, Visit&& visit) {
  const btCollisionShape& shape = *object.getCollisionShape();
  if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
    visit(ColliderOf(&object, 0), PlacedOf(shape, object.getWorldTransform()));
    return;
  }
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  for (int part = 0; part < compound.getNumChildShapes(); ++part) {
    visit(ColliderOf(&object, part),
          PlacedOf(*compound.getChildShape(part), object.getWorldTransform() * compound.getChildTransform(part)));
  }
}

}  // namespace

void TriggerSensor::Sense(const btCollisionObject& first, const btCollisionObject& second) {
  if (&OwnerOf(&first) == &OwnerOf(&second)) return;
  ForEachPart(first, [&](Collider& a, const PlacedShape& placedA) {
    ForEachPart(second, [&](Collider& b, const PlacedShape& placedB) {
      if (!ShapesOverlap(placedA, placedB)) return;
      std::uint64_t keyA = PairKey(a.Id());
      std::uint64_t keyB = PairKey(b.Id());
      Collider* lower = &a;
      Collider* higher = &b;
      if (keyB < keyA) {
        std::swap(keyA, keyB);
        std::swap(lower, higher);
      }
      touching_.push_back({keyA, keyB, lower, higher});
    });
  });
}

std::vector<Contact>& TriggerSensor::Touching() {
  std::sort(touching_.begin(), touching_.end());
  touching_.erase(std::unique(touching_.begin(), touching_.end(),
                              [](const Contact& x, const Contact& y) { return !(x < y) && !(y < x); }),
                  touching_.end());
  return touching_;
}

}  // namespace platform
