#include "platform/physics/detail/SteppingDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/physics/detail/ColliderEntry.h"

namespace platform {

SteppingDispatcher::SteppingDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
  setNearCallback(&SteppingDispatcher::NearCallback);
}

// Two colliders that have not moved since the last step's narrow phase
// (body-less ones left where they were, bodies asleep) still touch just as
// it found them: their manifold stands as it is. Triggers resting inside
// each other, and boxes at rest on the ground, cost nothing until one moves.
void SteppingDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info) {
  const int stepsTaken = static_cast<SteppingDispatcher&>(dispatcher).stepsTaken;
  auto settled = [stepsTaken](const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (btRigidBody::upcast(object) != nullptr) return object->getActivationState() == ISLAND_SLEEPING;
    return static_cast<const ColliderEntry*>(object->getUserPointer())->placedAfterStep < stepsTaken;
  };
  if (pair.m_algorithm != nullptr && settled(pair.m_pProxy0) && settled(pair.m_pProxy1)) return;
  defaultNearCallback(pair, dispatcher, info);
}

}  // namespace platform
