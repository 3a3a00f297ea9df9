// Internal to the physics: only its own sources include this header.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace platform {

// Bullet's dispatcher, told how many steps the world has taken so that its
// narrow phase can pass over pairs that stayed as they were.
class SteppingDispatcher final : public btCollisionDispatcher {
 public:
  explicit SteppingDispatcher(btCollisionConfiguration* configuration);

  int stepsTaken = 0;

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
};

}  // namespace platform
