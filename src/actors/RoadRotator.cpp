#include "actors/RoadRotator.h"

#include <cstddef>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"

namespace {
// The gap between two vehicles setting off, seconds of game time.
constexpr float kStartGap = 0.32f;
// Every vehicle's speed until the whole convoy is under way.
constexpr float kStartSpeed = 18.0f;
// From cruising speed to the road taking over, seconds of game time.
constexpr float kRoadDelay = 0.33f;
}  // namespace

void RoadRotator::OnCreated() {
  for (std::size_t i = 0; i < carsToStart.size(); ++i) {
    if (!carsToStart[i]) continue;
    carsToStart[i]->delay = static_cast<float>(i + 1) * kStartGap;
    carsToStart[i]->speed = kStartSpeed;
  }
  if (!HasRoad()) {
    platform::ModuleLog(GetWorld().GetLog(), "convoy")
        .Error("{}: the RoadRotator needs \"pathGO\", \"car\", \"pathParent\" and \"pathParentRot\" (scene objects); "
               "the road does not move",
               GetTransform().Path());
  }
}

void RoadRotator::OnFirstFrame() { StartRoutine(Wait()); }

platform::Routine RoadRotator::Wait() {
  co_await platform::Wait((static_cast<float>(carsToStart.size()) - 1.0f) * kStartGap);
  for (const platform::Handle<PathFollower>& vehicle : carsToStart) {
    if (vehicle) vehicle->speed = carsSpeed;
  }
  co_await platform::Wait(kRoadDelay);
  start = true;
}

void RoadRotator::OnLateFrame() {
  if (!start || !HasRoad()) return;
  platform::Transform& road = pathGO->GetTransform();
  const platform::Transform& lead = car->GetTransform();
  pathParentRot->GetTransform().SetLocalPosition(road.LocalPosition() - lead.LocalPosition());
  pathParent->GetTransform().SetLocalEulerAngles(road.LocalEulerAngles() - lead.LocalEulerAngles());
  road.SetLocalPosition({0.0f, 0.0f, 0.0f});
}

bool RoadRotator::HasRoad() const noexcept { return pathGO && car && pathParent && pathParentRot; }
