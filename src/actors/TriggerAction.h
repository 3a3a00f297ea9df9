#pragma once

#include "actors/Enemy.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"

// A release point, such as the hook or rope a load hangs from: a shot on it
// (the level controller calls StartAction) or a blast ("Bomb") that reaches it
// lets the load fall, and the point itself goes. A blast also kills the
// target linked to it at once; after a shot the target dies only if the
// falling load lands on it.
class TriggerAction final : public platform::Component {
 public:
  // --- Set in the scene ---
  // The load: kinematic until released; on another object than this one.
  platform::Handle<platform::Rigidbody> rb;
  // The target a blast here kills at once; optional.
  platform::Handle<Enemy> enemy;

  // Drops the load and removes the release point.
  void StartAction();

  static void Describe(platform::TypeBuilder<TriggerAction>& type) {
    type.Name("TriggerAction")
        .Field("rb", &TriggerAction::rb)
        .Field("enemy", &TriggerAction::enemy)
        .Operation("StartAction", &TriggerAction::StartAction);
  }

 protected:
  void OnFirstFrame() override;
  void OnTriggerEntered(platform::Collider& other) override;
};
