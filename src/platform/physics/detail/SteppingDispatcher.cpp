#include "platform/physics/detail/SteppingDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/core/GameObject.h"
#include "platform/physics/detail/ColliderEntry.h"

namespace platform {

SteppingDispatcher::SteppingDispatcher(btCollisionConfiguration* configuration, TriggerSensor& triggers)
    : btCollisionDispatcher(configuration), triggers_(triggers) {
  layersMeet.fill(kAllLayers);
  setNearCallback(&SteppingDispatcher::NearCallback);
}

// Layers read as they are now, so an object moved to a layer that its
// neighbour's does not meet drops the contact it had. A pair holding a trigger
// goes to the trigger sensor, every step, whether or not it moved. Two other
// colliders that have not moved since the last step's narrow phase (body-less
// ones left where they were, bodies asleep) still touch just as it found them:
// their manifold stands as it is, so boxes at rest on the ground cost nothing
// until one moves.
void SteppingDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info) {
  auto& self = static_cast<SteppingDispatcher&>(dispatcher);
  const auto* first = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* second = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if ((self.layersMeet[OwnerOf(first).Layer()] & LayerBit(OwnerOf(second).Layer())) == 0) {
    if (pair.m_algorithm != nullptr) {
      pair.m_algorithm->~btCollisionAlgorithm();
      dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
    }
    return;
  }
  if (!first->hasContactResponse() || !second->hasContactResponse()) {
    self.triggers_.Sense(*first, *second);
    return;
  }
  const int stepsTaken = self.stepsTaken;
  auto settled = [stepsTaken](const btCollisionObject* object) {
    if (btRigidBody::upcast(object) != nullptr) return object->getActivationState() == ISLAND_SLEEPING;
    return object->getUserIndex() < stepsTaken;
  };
  if (pair.m_algorithm != nullptr && settled(first) && settled(second)) return;
  defaultNearCallback(pair, dispatcher, info);
}

}  // namespace platform
