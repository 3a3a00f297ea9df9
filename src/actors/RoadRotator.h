#pragma once

#include <vector>

#include "actors/PathFollower.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"

// Drives a convoy of path followers: it staggers their starts at full speed,
// slows them all to cruising speed, and then keeps the lead vehicle in place by
// moving and turning the road under it every frame.
class RoadRotator final : public platform::Component {
 public:
  // The road's reference object, put back at its local origin every frame.
  platform::Handle<platform::GameObject> pathGO;
  // The lead vehicle, whose local offset the road takes up.
  platform::Handle<platform::GameObject> car;
  // The road's parent that is turned.
  platform::Handle<platform::GameObject> pathParent;
  // The road's parent that is shifted.
  platform::Handle<platform::GameObject> pathParentRot;
  // The vehicles, in start order.
  std::vector<platform::Handle<PathFollower>> carsToStart;
  // Speed given to every vehicle once all have set off.
  float carsSpeed = 6.0f;

  static void Describe(platform::TypeBuilder<RoadRotator>& type) {
    type.Name("RoadRotator")
        .Field("pathGO", &RoadRotator::pathGO)
        .Field("car", &RoadRotator::car)
        .Field("pathParent", &RoadRotator::pathParent)
        .Field("pathParentRot", &RoadRotator::pathParentRot)
        .Field("carsToStart", &RoadRotator::carsToStart)
        .Field("carsSpeed", &RoadRotator::carsSpeed);
  }

 protected:
  // Early enough that every vehicle reads its new delay before its own first frame.
  void OnCreated() override;
  void OnFirstFrame() override;
  // After every vehicle has moved this frame.
  void OnLateFrame() override;

 private:
  // The road moves under the lead vehicle.
  bool start = false;

  platform::Routine Wait();
  [[nodiscard]] bool HasRoad() const noexcept;
};
