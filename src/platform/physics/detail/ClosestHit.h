// Internal to the physics: only its own sources include this header.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

// The closest collider a ray strikes among those on `layers`, triggers included
// or not, and the part of a body it struck.
class ClosestHit final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  ClosestHit(const btVector3& from, const btVector3& to, LayerMask layers, TriggerHits triggers);

  [[nodiscard]] bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

  int part = -1;

 private:
  LayerMask layers_;
  TriggerHits triggers_;
};

}  // namespace platform
