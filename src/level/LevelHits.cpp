#include <cstddef>
#include <utility>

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

// A splat sticks to what the bullet struck, and stays in the world when that is gone.
platform::GameObject& PlaceSplat(platform::World& world, const platform::GameObject& splatTemplate,
                                 const platform::RaycastHit& struck, glm::vec3 point, glm::quat rotation) {
  platform::GameObject& splat = world.Instantiate(splatTemplate, point, rotation);
  if (platform::Transform* surface = struck.GetTransform()) splat.GetTransform().SetParent(surface, true);
  return splat;
}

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
    platform::Transform& splat = PlaceSplat(GetWorld(), *bloodPointTemplate, hit, hitPoint, hitRot).GetTransform();
    if (splat.ChildCount() > kSplatKeptPart) {
      platform::Transform& kept = splat.GetChild(kSplatKeptPart);
      kept.SetParent(nullptr, true);
      if (killCount != charToKill) kept.SetLocalScale(kKeptPartScale);
    }
  }
  ResetShoot();
  generateMarks = true;
}

void Level::ResetShoot() {
  EndFlight();
  CheckCompleteLevel();
}

void Level::EndFlight() {
  inShoot = false;
  if (bullet) GetWorld().Destroy(*bullet);
  GetWorld().GetTime().SetTimeScale(1.0f);
}

void Level::ResetShootMiss() { ResetShoot(); }

void Level::ResetShootMissSurface() {
  if (hit.collider) Haptic(platform::HapticKind::MediumImpact);
  EndFlight();
  if (spitPointTemplate) PlaceSplat(GetWorld(), *spitPointTemplate, hit, hitPoint, hitRot);
  CheckCompleteLevel();
}

glm::vec3 Level::ReturnHitPoint() const noexcept { return generateMarks ? hitPoint : glm::vec3(0.0f); }

// Each death counts, however many targets one blast or load takes with it.
void Level::CountReportedKills() {
  if (explosionHit > 0) {
    for (int death = std::exchange(explosionHit, 0); death > 0; --death) CountReportedKill();
  }
  if (bammHit > 0) {
    for (int death = std::exchange(bammHit, 0); death > 0; --death) CountReportedKill();
  }
}

void Level::CountReportedKill() {
  ++killCount;
  if (killCount == charToKill) {
    lastTarget = true;
    if (!crossHair.empty() && crossHair.front()) crossHair.front()->SetAlpha(0.0f);
    StartRoutine(SlowSpeedBarre());
  }
  CheckCompleteLevel();
}
