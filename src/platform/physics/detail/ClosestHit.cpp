#include "platform/physics/detail/ClosestHit.h"

#include <optional>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <LinearMath/btScalar.h>
#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/detail/BulletConversions.h"
#include "platform/physics/detail/ColliderEntry.h"
#include "platform/physics/detail/PlacedParts.h"
#include "platform/physics/detail/ShapeRay.h"

namespace platform {

ClosestHit::ClosestHit(glm::vec3 from, glm::vec3 to, LayerMask layers, TriggerHits triggers)
    : from_(from), to_(to), layers_(layers), triggers_(triggers) {
  // What the broadphase's walk of its tree needs: the ray's direction turned
  // over (a huge number for an axis it does not move along), its signs, and
  // its length along that direction.
  const glm::vec3 direction = glm::normalize(to - from);
  for (int axis = 0; axis < 3; ++axis) {
    m_rayDirectionInverse[axis] = direction[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[axis];
    m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f ? 1U : 0U;
  }
  m_lambda_max = glm::dot(direction, to - from);
}

bool ClosestHit::process(const btBroadphaseProxy* proxy) {
  // Nothing can come before the ray's very start.
  if (fraction == 0.0f) return false;
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if ((layers_ & LayerBit(OwnerOf(object).Layer())) == 0) return true;
  if (triggers_ == TriggerHits::Ignore && !object->hasContactResponse()) return true;
  ForEachPart(*object, [this, object](Collider& part, const btCollisionShape& shape, const btTransform& placement) {
    const RayVerdict verdict = JudgeRay(PlacedOf(shape, placement), from_, to_);
    switch (verdict.kind) {
      case RayVerdict::Kind::Misses:
        return;
      case RayVerdict::Kind::Enters:
        if (verdict.entry.fraction < fraction) Take(part, verdict.entry);
        return;
      case RayVerdict::Kind::Undecided:
        if (const std::optional<RayEntry> entry = AskBullet(*object, shape, placement)) Take(part, *entry);
        return;
    }
  });
  return true;
}

void ClosestHit::Take(Collider& part, const RayEntry& entry) {
  collider = &part;
  fraction = entry.fraction;
  normal = entry.normal;
}

std::optional<RayEntry> ClosestHit::AskBullet(const btCollisionObject& object, const btCollisionShape& shape,
                                              const btTransform& placement) const {
  const btVector3 from = ToBullet(from_);
  const btVector3 to = ToBullet(to_);
  btCollisionWorld::ClosestRayResultCallback result(from, to);
  result.m_closestHitFraction = fraction;  // only what comes before the closest so far
  // Bullet asks for the object unconst only to hand it to the result, which
  // reads it.
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), const_cast<btCollisionObject*>(&object),
                                  &shape, placement, result);
  if (!result.hasHit()) return std::nullopt;
  return RayEntry{result.m_closestHitFraction, glm::normalize(ToGlm(result.m_hitNormalWorld))};
}

}  // namespace platform
