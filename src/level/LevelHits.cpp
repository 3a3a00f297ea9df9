#include <cstddef>

#include "actors/Enemy.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace {

// The camera shake of a target hit that is not the last.
constexpr float kHitShakeSeconds = 0.15f;
// A target icon's child that marks it killed.
constexpr int kKillMark = 2;
// The part of a hit splat left behind in the world, grown after a kill that is not the last.
constexpr int kSplatKeptPart = 2;
constexpr glm::vec3 kKeptPartScale{3.0f, 3.0f, 3.0f};

}  // namespace

void Level::ResetShootHit() {
  if (currentChar) {
    const auto icon = static_cast<std::size_t>(currentChar->charID);
    if (icon < humansIcons.size() && humansIcons[icon]) {
      humansIcons[icon]->GetTransform().GetChild(kKillMark).GetGameObject().SetActive(true);
    }
  }
  shakeDuration = kHitShakeSeconds;
  if (Enemy* target = currentChar.Get()) {
    target->Hole(hit);
    target->HideTarget();
    target->Die();
  }
  currentChar = nullptr;

  if (bloodPointTemplate) {
    platform::GameObject& splat = GetWorld().Instantiate(*bloodPointTemplate, hitPoint, hitRot);
    if (platform::Transform* struck = hit.GetTransform()) splat.GetTransform().SetParent(struck, true);
    if (splat.GetTransform().ChildCount() > kSplatKeptPart) {
      platform::Transform& kept = splat.GetTransform().GetChild(kSplatKeptPart);
      kept.SetParent(nullptr, true);
      if (killCount != charToKill) kept.SetLocalScale(kKeptPartScale);
    }
  }
  ResetShoot();
  generateMarks = true;
}

void Level::ResetShoot() { EndFlight(); }

void Level::EndFlight() {
  inShoot = false;
  if (bullet) GetWorld().Destroy(*bullet);
  GetWorld().GetTime().SetTimeScale(1.0f);
}

void Level::ResetShootMiss() { ResetShoot(); }

void Level::ResetShootMissSurface() {
  if (hit.collider) Haptic(platform::HapticKind::MediumImpact);
  EndFlight();
  if (spitPointTemplate) {
    platform::GameObject& splat = GetWorld().Instantiate(*spitPointTemplate, hitPoint, hitRot);
    if (platform::Transform* struck = hit.GetTransform()) splat.GetTransform().SetParent(struck, true);
  }
}
