#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"

// An explosive barrel, on its root. A blast ("Bomb") that reaches the root's
// sphere volume bursts the barrel a moment later, so a row of barrels goes up
// one after another. A shot bursts it at once: the level controller swaps the
// intact barrel for its burst form itself.
//
// Layout: the root carries the sphere volume blasts reach it through; child 0
// is the burst form, inactive until the burst, with its effects and its own
// "Bomb" volume; child 1 is the intact barrel, whose shootable collider
// ("Color") sits on one of its children.
class BarrelColorExplode final : public platform::Component {
 public:
  static void Describe(platform::TypeBuilder<BarrelColorExplode>& type) { type.Name("BarrelColorExplode"); }

 protected:
  void OnFirstFrame() override;
  void OnTriggerEntered(platform::Collider& other) override;

 private:
  // The burst, a moment after a blast reached the barrel.
  platform::Routine Wait();
};
