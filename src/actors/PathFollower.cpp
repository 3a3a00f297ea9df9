/*
 * Adds up the distance travelled each frame and turns it into a position and rotation on the path.
 * `allow`, set when the start delay ends, gates the whole frame, while clearing `move` ends the
 * travel but leaves the stop tests running.
 */
#include "actors/PathFollower.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "shared/SceneConventions.h"

void PathFollower::OnFirstFrame() { StartRoutine(Delay(delay)); }

platform::Routine PathFollower::Delay(float _delay) {
  if (pathSource) {
    pathSource->Subscribe(platform::Handle<platform::Component>(this), [this] { OnPathChanged(); });
    maxDistanceToTravel = pathSource->Length();
  }
  co_await platform::Wait(_delay);
  allow = true;
}

void PathFollower::OnFrame() {
  if (!allow) return;
  if (pathSource && move) {
    distanceTravelled += speed * GetWorld().GetTime().DeltaTime();
    // A degenerate path of one point has no length; every place on it is its start.
    const float length = pathSource->Length();
    // A fraction of the path: 30 units along a path of 120 gives 0.25. The distance is not wrapped
    // here, so t can pass 1 and the end instruction decides what that means.
    const float t = length > 0.0f ? distanceTravelled / length : 0.0f;
    platform::Transform& transform = GetTransform();
    transform.SetPosition(pathSource->PointAtTime(t, endOfPathInstruction));
    transform.SetRotation(pathSource->RotationAtTime(t, endOfPathInstruction));
    if (distanceTravelled >= maxDistanceToTravel && endOfPathInstruction == platform::EndOfPathInstruction::Stop) {
      move = false;
      OnDistance.Raise();
    }
  }
  if (anim && level && trigger) {
    if (level->Progress().EveryTargetKilled()) {
      deathStop = true;
      StartRoutine(Wait());
      // Disarmed so that the end-of-level stop runs once.
      trigger = false;
    } else if (anim->IsInState(animation::kDie) || anim->IsInState(animation::kWin)) {
      move = false;
    }
  }
}

platform::Routine PathFollower::Wait() {
  move = false;
  co_return;
}

void PathFollower::OnPathChanged() {
  // The old distance may name another place on the changed path, so travel resumes from the point
  // nearest the object.
  if (pathSource) distanceTravelled = pathSource->ClosestDistanceAlongPath(GetTransform().Position());
}
