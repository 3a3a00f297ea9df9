#pragma once

#include "events/CallbackList.h"
#include "shared/LevelShared.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/path/BezierPath.h"
#include "platform/path/EndOfPathInstruction.h"

// Carries a target, a civilian or a vehicle along an authored path at a steady
// speed once its start delay has passed. It stops for good when its character
// dies or cheers, when the level's last target dies, or at the end of a path
// in stop mode; in loop and reverse mode only the first two stop it.
class PathFollower final : public platform::Component {
 public:
  // Seconds before it sets off; a convoy overwrites it for its vehicles.
  float delay = 0.0f;
  // The path to follow; without one the follower stays put but still runs its stop tests.
  platform::Handle<platform::BezierPath> pathSource;
  // What travelling past either end of the path means.
  platform::EndOfPathInstruction endOfPathInstruction = platform::EndOfPathInstruction::Loop;
  // World units per second along the path.
  float speed = 5.0f;

 private:
  float distanceTravelled = 0.0f;
  // The path's length when following began.
  float maxDistanceToTravel = 0.0f;
  bool move = true;

 public:
  // The carried character's state machine; optional.
  platform::Handle<platform::Animator> anim;
  // The start delay has passed: only now does it move and test for stops.
  bool allow = false;
  // The level's last target has died.
  bool deathStop = false;
  // Raised once when it comes to rest at the end of a stop-mode path.
  Tarnwick::Scripts::Events::CallbackList<> OnDistance;
  // Read for its kill count; optional.
  platform::Handle<LevelShared> level;

 private:
  // Still armed for the end-of-level stop.
  bool trigger = true;

 public:
  // Waits out `_delay` seconds of game time, then lets the follower go.
  platform::Routine Delay(float _delay);

  static void Describe(platform::TypeBuilder<PathFollower>& type) {
    type.Name("PathFollower")
        .Field("delay", &PathFollower::delay)
        .Field("pathSource", &PathFollower::pathSource)
        .Field("endOfPathInstruction", &PathFollower::endOfPathInstruction)
        .Field("speed", &PathFollower::speed)
        .Field("anim", &PathFollower::anim)
        .Field("allow", &PathFollower::allow)
        .Field("deathStop", &PathFollower::deathStop)
        .Field("level", &PathFollower::level)
        .Operation("Delay", &PathFollower::Delay);
  }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // The level is over: the follower halts and stays halted.
  platform::Routine Wait();
  void OnPathChanged();
};
