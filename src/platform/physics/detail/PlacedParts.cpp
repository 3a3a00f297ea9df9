/*
 * Reads a Bullet shape back into the collider terms that the overlap and ray tests work on,
 * undoing the size conversions of MakeShape. Sizes come from the Bullet shape itself, so the
 * answer describes what was built.
 */
#include "platform/physics/detail/PlacedParts.h"

#include <cassert>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/detail/BulletConversions.h"

namespace platform {

PlacedShape PlacedOf(const btCollisionShape& shape, const btTransform& placement) {
  // The basis columns are the shape's own axes in world directions.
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
      // Without the margin, a half extent built as 0.5 would come back as 0.46.
      placed.shape = {.kind = ColliderShape::Kind::Box,
                      .halfExtents = ToGlm(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin())};
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      // Bullet's half height leaves out the caps: 0.5 with radius 0.5 gives back a height of 2.
      placed.shape = {.kind = ColliderShape::Kind::Capsule,
                      .radius = capsule.getRadius(),
                      .height = 2.0f * (capsule.getHalfHeight() + capsule.getRadius()),
                      .axis = capsule.getUpAxis()};
      break;
    }
    default:
      // With asserts compiled out, such a shape comes back default-made, though correctly placed.
      assert(false && "PlacedOf: a collider shape the physics does not build");
  }
  return placed;
}

}  // namespace platform
