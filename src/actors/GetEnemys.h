#pragma once

#include <string>

#include "actors/Enemy.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"

// On each hit zone of a target (the colliders tagged "Char"): names the target
// the zone belongs to, so the level controller knows whom a shot killed.
class GetEnemys final : public platform::Component {
 public:
  // The target's root object: a name or a path ("Enemies/Guard"); only an
  // active object is found.
  std::string enemyPath;

  // The zone's target; empty when `enemyPath` named no target (logged).
  [[nodiscard]] platform::Handle<Enemy> GetEnemy() const noexcept { return enemy; }

  static void Describe(platform::TypeBuilder<GetEnemys>& type) {
    type.Name("GetEnemys").Field("enemyPath", &GetEnemys::enemyPath);
  }

 protected:
  void OnCreated() override;

 private:
  platform::Handle<Enemy> enemy;
};
