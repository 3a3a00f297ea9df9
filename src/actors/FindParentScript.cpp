/*
 * Climbs one parent at a time until an Enemy turns up; only a hit is kept, so a failed search is
 * repeated on the next call.
 */
#include "actors/FindParentScript.h"

#include "actors/Enemy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

Enemy* FindParentScript::FindComponent() {
  if (enemy) return enemy.Get();
  goal = GetGameObject();
  while (platform::Transform* parent = goal->GetTransform().GetParent()) {
    if (auto* found = parent->GetGameObject().GetComponent<Enemy>()) {
      enemy = found;
      return found;
    }
    goal = parent->GetGameObject();
  }
  return nullptr;
}
