#include "actors/GetEnemys.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

void GetEnemys::OnCreated() {
  platform::World& world = GetWorld();
  // A zone without its target would let a shot hit nobody: the scene must be fixed.
  const platform::GameObject* found = world.Find(enemyPath);
  if (found == nullptr) {
    world.GetLog().Warn("{}: GetEnemys.enemyPath \"{}\" names no active object; expected the target's root",
                        GetTransform().Path(), enemyPath);
    return;
  }
  enemy = found->GetComponent<Enemy>();
  if (!enemy) {
    world.GetLog().Warn("{}: GetEnemys.enemyPath \"{}\" names an object without an Enemy; expected the target's root",
                        GetTransform().Path(), enemyPath);
  }
}
