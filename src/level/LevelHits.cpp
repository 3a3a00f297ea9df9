#include <algorithm>
#include <cstddef>
#include <utility>

#include "actors/Enemy.h"
#include "actors/TriggerAction.h"
#include "effects/Marks.h"
#include "effects/MarksHolder.h"
#include "effects/wowText.h"
#include "level/Level.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "shared/SceneConventions.h"
#include "shop/CoinsAnim.h"

namespace {

// The camera shake of a target hit that is not the last.
constexpr float kHitShakeSeconds = 0.15f;
// The part of a hit splat left behind in the world grows this much after a kill that is not the last.
constexpr glm::vec3 kKeptPartScale{3.0f, 3.0f, 3.0f};
// A shot money prop pays this, flying to the counter in a burst this wide.
constexpr int kMoneyPropCoins = 50;
constexpr float kMoneyPropSpread = 5.0f;

// A splat sticks to what the bullet struck, and stays in the world when that is gone.
platform::GameObject& PlaceSplat(platform::World& world, const platform::GameObject& splatTemplate,
                                 const platform::RaycastHit& struck, glm::vec3 point, glm::quat rotation) {
  platform::GameObject& splat = world.Instantiate(splatTemplate, point, rotation);
  if (platform::Transform* surface = struck.GetTransform()) {
    splat.GetTransform().SetParent(&MarksHolder::On(world, *surface), true);
  }
  return splat;
}

void BreakProp(platform::World& world, const platform::ModuleLog& log, platform::Collider& struck) {
  platform::Transform* prop = Level::PropOf(struck);
  if (prop == nullptr) {
    log.Error("the prop collider {} is not two levels below a prop with a broken and an intact form",
              struck.GetTransform().Path());
    return;
  }
  world.Destroy(child::kIntactForm.Walk(*prop)->GetGameObject());
  child::kBrokenForm.Walk(*prop)->GetGameObject().SetActive(true);
}

}  // namespace

platform::Transform* Level::PropOf(const platform::Collider& collider) noexcept {
  platform::Transform* intact = collider.GetTransform().GetParent();
  platform::Transform* prop = intact != nullptr ? intact->GetParent() : nullptr;
  const bool laidOut = prop != nullptr && child::kBrokenForm.Walk(*prop) && child::kIntactForm.Walk(*prop);
  return laidOut ? prop : nullptr;
}

void Level::ResetShootHit() {
  SoundAtHit(sound::kHitBody);
  WowText();
  if (currentChar) MarkKilled(*currentChar);
  shakeDuration = kHitShakeSeconds;
  if (Enemy* target = currentChar.Get()) {
    target->Hole(hit);
    target->HideTarget();
    target->Die();
  }
  currentChar = nullptr;

  if (bloodPointTemplate) {
    platform::Transform& splat = PlaceSplat(GetWorld(), *bloodPointTemplate, hit, hitPoint, hitRot).GetTransform();
    if (platform::Transform* kept = child::kSplatKeptPart.Walk(splat)) {
      kept->SetParent(nullptr, true);
      if (killCount != charToKill) kept->SetLocalScale(kKeptPartScale);
    }
  }
  ResetShoot();
  generateMarks = true;
  if (platform::GameObject* struck = hitChar.GetGameObject()) {
    if (auto* marks = struck->GetComponent<Marks>()) marks->DoMarks(charToKill == killCount);
  }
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
  if (platform::Collider* struck = hit.collider.Get()) {
    platform::GameObject& prop = struck->GetGameObject();
    SoundAtHit(prop.CompareTag(tag::kBarrel) ? sound::kBarrelBlast : sound::kHitSurface);
    if (prop.CompareTag(tag::kLoad)) {
      Haptic(platform::HapticKind::HeavyImpact);
      if (auto* release = prop.GetComponent<TriggerAction>()) release->StartAction();
    } else if (prop.CompareTag(tag::kMoney)) {
      Haptic(platform::HapticKind::HeavyImpact);
      if (coinsAnim) coinsAnim->AddCoins(kMoneyPropCoins, 0.0f, kMoneyPropSpread);
      BreakProp(GetWorld(), LevelLog(), *struck);
    } else if (prop.CompareTag(tag::kBarrel)) {
      Haptic(platform::HapticKind::HeavyImpact);
      BreakProp(GetWorld(), LevelLog(), *struck);
    } else {
      Haptic(platform::HapticKind::MediumImpact);
    }
  }
  EndFlight();
  if (spitPointTemplate) PlaceSplat(GetWorld(), *spitPointTemplate, hit, hitPoint, hitRot);
  CheckCompleteLevel();
}

void Level::SoundAtHit(std::string_view sound) { platform::Audio::Of(GetWorld()).PlayAt(sound, hitPoint); }

void Level::WowText() {
  wowText* captions = captions_.Get();
  if (captions == nullptr) return;
  if (const platform::Transform* zone = hit.GetTransform(); zone && zone->GetGameObject().Name() == object_name::kHeadZone) {
    captions->HeadShot();
  }
  captions->DoubleHit();
}

glm::vec3 Level::ReturnHitPoint() const noexcept { return generateMarks ? hitPoint : glm::vec3(0.0f); }

void Level::MarkKilled(const Enemy& target) {
  const auto icon = static_cast<std::size_t>(target.charID);
  if (icon >= humansIcons.size() || !humansIcons[icon]) return;
  if (platform::Transform* mark = child::kKillMark.Find(humansIcons[icon]->GetTransform())) {
    mark->GetGameObject().SetActive(true);
  }
}

// Each death counts, however many targets one blast or load takes with it.
// One caption a kind a frame, however many died. A target the bullet in
// flight is on its way to was counted when the shot was fired: dying of a
// blast or a load before the bullet lands, it is not a second kill.
void Level::CountReportedKills() {
  if (explosionHit + bammHit == 0) return;
  // The reports do not say who died; the dead do, and each is crossed off as a shot kill is.
  for (const Enemy* target : GetWorld().FindAll<Enemy>()) {
    if (!target->Alive()) MarkKilled(*target);
  }
  int alreadyCounted = 0;
  if (currentChar && !currentChar->Alive() && !currentCharReported_) {
    currentCharReported_ = true;
    alreadyCounted = 1;
  }
  for (auto [reports, caption] : {std::pair{&explosionHit, &wowText::Explosion}, std::pair{&bammHit, &wowText::Bamm}}) {
    if (*reports == 0) continue;
    if (wowText* captions = captions_.Get()) (captions->*caption)();
    int deaths = std::exchange(*reports, 0);
    const int discounted = std::min(deaths, alreadyCounted);
    alreadyCounted -= discounted;
    for (deaths -= discounted; deaths > 0; --deaths) CountReportedKill();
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
