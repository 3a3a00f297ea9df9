/*
 * Turns a collider's shape into a new Bullet shape that the caller owns, translating sizes where
 * the two sides measure differently.
 */
#include "platform/physics/detail/BulletConversions.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/Collider.h"

namespace platform {
namespace {

// Bullet's default collision margin, cut down for boxes too thin to hold it.
constexpr float kBoxMargin = 0.04f;

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape) {
  switch (shape.kind) {
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(shape.radius);
    case ColliderShape::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBullet(shape.halfExtents));
      const float thinnest = std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
      // A half extent of 0.02 gets a margin of 0.01, so the margin stays inside the box.
      box->setMargin(std::min(kBoxMargin, 0.5f * thinnest));
      return box;
    }
    case ColliderShape::Kind::Capsule: {
      // Bullet wants the length between the cap centres: height 2 and radius 0.5 give 1. A height
      // below twice the radius would make this negative.
      const float cylinder = shape.height - 2.0f * shape.radius;
      if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(shape.radius, cylinder);
      if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(shape.radius, cylinder);
      return std::make_unique<btCapsuleShape>(shape.radius, cylinder);
    }
  }
  return nullptr;
}

}  // namespace platform
