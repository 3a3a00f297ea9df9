#include "platform/physics/detail/ClosestHit.h"

#include "platform/core/GameObject.h"
#include "platform/physics/detail/ColliderEntry.h"

namespace platform {

ClosestHit::ClosestHit(const btVector3& from, const btVector3& to, LayerMask layers, TriggerHits triggers)
    : ClosestRayResultCallback(from, to), layers_(layers), triggers_(triggers) {}

bool ClosestHit::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if ((layers_ & LayerBit(OwnerOf(object).Layer())) == 0) return false;
  return triggers_ == TriggerHits::Hit || object->hasContactResponse();
}

btScalar ClosestHit::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  part = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
  return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}

}  // namespace platform
