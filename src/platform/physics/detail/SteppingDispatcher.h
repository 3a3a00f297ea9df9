// Internal to the physics: only its own sources include this header.
#pragma once

#include <array>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include "platform/physics/LayerMask.h"
#include "platform/physics/detail/TriggerSensor.h"

namespace platform {

// Bullet's dispatcher, told how many steps the world has taken so that its
// narrow phase can pass over pairs that stayed as they were, which layers
// meet, and where pairs holding a trigger go instead of contact generation.
class SteppingDispatcher final : public btCollisionDispatcher {
 public:
  SteppingDispatcher(btCollisionConfiguration* configuration, TriggerSensor& triggers);

  int stepsTaken = 0;
  // For each layer, the layers it meets.
  std::array<LayerMask, 32> layersMeet;

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

  TriggerSensor& triggers_;
};

}  // namespace platform
