#include <cstddef>
#include <functional>

#include <glm/geometric.hpp>

#include "actors/Enemy.h"
#include "actors/GetEnemys.h"
#include "actors/MoveAB.h"
#include "effects/wowText.h"
#include "level/Level.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/ModuleLog.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/TrailRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "shared/SceneConventions.h"
#include "shared/StoreKeys.h"
#include "ui/BulletIcon.h"
#include "ui/VibzUI.h"

namespace {

// How long a bullet's streak lingers, and the short one of the bullet-camera.
constexpr float kTrailSeconds = 5.0f;
constexpr float kBulletCameraTrailSeconds = 0.025f;
// The bullet-camera: the camera starts this far behind the bullet on its
// holder, then closes in to ride just behind it.
constexpr float kBulletCameraSetBack = -17.0f;
constexpr glm::vec3 kBulletCameraRide{0.0f, 0.0f, -2.0f};

void SetTrailTime(platform::GameObject& bullet, float seconds) {
  if (auto* trail = bullet.GetComponentInChildren<platform::TrailRenderer>()) trail->SetTime(seconds);
}

}  // namespace

void Level::DoShoot() {
  if (inShoot || leaving_) return;
  platform::World& world = GetWorld();
  const platform::Transform& view = cam->GetTransform();
  const auto shot = platform::PhysicsWorld::Of(world).RayCast(view.Position(), view.Forward(), kRayLength, kShotLayers);
  // Nothing within reach: the probe asks again next frame while it rests on the target.
  if (!shot) return;
  const platform::GameObject& struck = *shot->GetGameObject();

  const bool targetZone = struck.CompareTag(tag::kTarget);
  const platform::Handle<Enemy> target = targetZone ? TargetNamedBy(struck) : nullptr;
  // A target already dead is a body on the ground: a shot into it strikes it
  // like any surface, rather than counting the same target twice.
  if (targetZone && (!target || target->Alive())) {
    HitTarget(*shot, target);
  } else if (struck.CompareTag(tag::kCivilian)) {
    // A civilian is shot: the level is lost at once, while the bullet still flies.
    Haptic(platform::HapticKind::MediumImpact);
    Lose(LoseReason::Cause::CivilianHit);
    ResetZoom();
    CreateBullet(shot->point);
    FlyBullet(shot->point, bulletSpeed, &Level::ResetShootMiss);
  } else {
    hit = *shot;
    hitPoint = shot->point;
    hitRot = platform::LookRotation(shot->normal);
    inShoot = true;
    LaunchBullet();
    FlyBullet(hitPoint, bulletSpeed, &Level::ResetShootMissSurface);
    ResetZoom();
    DoMiss();
  }
}

platform::Handle<Enemy> Level::TargetNamedBy(const platform::GameObject& zone) {
  const auto* link = zone.GetComponent<GetEnemys>();
  return link != nullptr ? link->GetEnemy() : nullptr;
}

void Level::HitTarget(const platform::RaycastHit& struck, platform::Handle<Enemy> target) {
  platform::World& world = GetWorld();
  platform::TweenManager& tweens = platform::TweenManager::Of(world);
  Haptic(platform::HapticKind::MediumImpact);
  const bool finalShot = killCount + 1 == charToKill;
  if (finalShot) {
    const auto weapon = static_cast<std::size_t>(static_cast<unsigned>(world.Store().GetInt(store_key::kWeapon, 0)));
    if (weapon < crossHair.size() && crossHair[weapon]) crossHair[weapon]->GetGameObject().SetActive(false);
    fire = true;
    if (platform::Image* glare = ShotFlash()) tweens.Fade(*glare, 1.0f, 0.001f);
    inShoot = true;
    RememberHit(struck);
    if (weaponHolder) weaponHolder->GetTransform().LookAt(hitPoint);
    StartRoutine(SlowSpeed());
    platform::Transform& camera = cam->GetTransform();
    camera.SetLocalPosition(camera.LocalPosition() + glm::vec3(0.0f, 0.0f, kBulletCameraSetBack));
    camera.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    LaunchBullet();
    FlyBullet(hitPoint, bulletSpeed, &Level::ResetShootHit);
    if (bullet) {
      platform::Transform& holder = camHolder->GetTransform();
      holder.SetPosition(bullet->GetTransform().Position());
      holder.SetEulerAngles(camHolderRot);
    }
  } else {
    if (platform::Image* glare = ShotFlash()) {
      tweens.Fade(*glare, 1.0f, 0.025f);
      tweens.Fade(*glare, 0.0f, 0.025f, {.delay = 0.025f});
    }
    inShoot = true;
    RememberHit(struck);
    LaunchBullet();
    FlyBullet(hitPoint, bulletSpeed * 2.0f, &Level::ResetShootHit);
  }

  currentChar = target;
  currentCharReported_ = false;
  if (!currentChar) {
    LevelLog().Error("the hit zone {} names no target (it needs a GetEnemys whose enemyPath finds an Enemy)",
                     struck.GetTransform()->Path());
  }
  ResetZoom();
  DoHit();
  ++killCount;
  if (killCount == charToKill) StageBulletCamera();
}

void Level::StageBulletCamera() {
  platform::World& world = GetWorld();
  platform::TweenManager& tweens = platform::TweenManager::Of(world);
  lastTarget = true;
  if (bullet) SetTrailTime(*bullet, kBulletCameraTrailSeconds);
  world.GetTime().SetTimeScale(timeScale * 2.0f);
  StartRoutine(FastSpeed());
  platform::Transform& holder = camHolder->GetTransform();
  tweens.Rotate(holder, holder.EulerAngles() + glm::vec3(0.0f, -90.0f, 0.0f), 0.5f);
  tweens.LocalMove(cam->GetTransform(), kBulletCameraRide, 0.25f);
  // The holder sets off from the bullet at the bullet's speed, so the camera
  // rides along; the bullet's own arrival resolves the hit.
  if (auto* ride = camHolder->GetComponent<MoveAB>(); ride != nullptr && bullet) {
    const float distance = glm::distance(bullet->GetTransform().Position(), hitPoint);
    ride->MoveGO(hitPoint, distance * bulletSpeed);
  }
  if (!crossHair.empty() && crossHair.front()) crossHair.front()->SetAlpha(0.0f);
  ClearViewForRide();
  Haptic(platform::HapticKind::LightImpact, true);
}

void Level::ClearViewForRide() {
  if (weaponHolder) weaponHolder->SetActive(false);
  if (!gameUI) return;
  // The kill captions are the kill's, not the HUD's: a copy shows under its template's name.
  const auto isKillCaption = [captions = captions_.Get()](const platform::GameObject& part) {
    if (captions == nullptr) return false;
    for (const auto* pref : {&captions->headSHotPref, &captions->doubleHitPref, &captions->tripleHipPref,
                             &captions->explosionPref, &captions->bammPref}) {
      if (*pref && (*pref)->Name() == part.Name()) return true;
    }
    return false;
  };
  const platform::Transform& hud = gameUI->GetTransform();
  for (int index = 0; index < hud.ChildCount(); ++index) {
    platform::GameObject& part = hud.GetChild(index).GetGameObject();
    const bool holdsFlash = flash && flash->GetTransform().IsChildOf(part.GetTransform());
    if (holdsFlash || isKillCaption(part) || !part.ActiveSelf()) continue;
    part.SetActive(false);
    hiddenForRide_.emplace_back(part);
  }
}

void Level::RestoreHudAfterRide() {
  for (const platform::Handle<platform::GameObject>& part : hiddenForRide_) {
    if (part) part->SetActive(true);
  }
  hiddenForRide_.clear();
}

void Level::RememberHit(const platform::RaycastHit& struck) {
  hit = struck;
  hitChar = struck;
  hitPoint = struck.point;
  hitRot = platform::LookRotation(struck.normal);
}

void Level::CreateBullet(glm::vec3 facing) {
  if (!bulletTemplate || !bulletPoint) {
    LevelLog().Error("{}: no bullet template or muzzle point for the equipped weapon; no bullet flies",
                     GetTransform().Path());
    return;
  }
  platform::GameObject& created =
      GetWorld().Instantiate(*bulletTemplate, bulletPoint->GetTransform().Position(), glm::quat(1, 0, 0, 0));
  created.GetTransform().LookAt(facing);
  SetTrailTime(created, kTrailSeconds);
  bullet = created;
  platform::Audio::Of(GetWorld()).Play(shotSound_);
}

void Level::LaunchBullet() {
  CreateBullet(hitPoint);
  if (!bullet) return;
  // The muzzle flash looks after itself from here on.
  if (bulletFireTemplate) {
    platform::GameObject& muzzleFlash =
        GetWorld().Instantiate(*bulletFireTemplate, bulletPoint->GetTransform().Position(), glm::quat(1, 0, 0, 0));
    muzzleFlash.GetTransform().LookAt(hitPoint);
  }
}

// Every flight's speed is its distance times a factor, so a flight lasts the
// same game time however far the target is.
void Level::FlyBullet(glm::vec3 end, float speedFactor, void (Level::*onArrival)()) {
  if (!bullet) return;
  auto* mover = bullet->GetComponent<MoveAB>();
  if (mover == nullptr) {
    LevelLog().Error("the bullet {} has no MoveAB to fly with", bullet->GetTransform().Path());
    return;
  }
  const float distance = glm::distance(bullet->GetTransform().Position(), end);
  mover->MoveGO(end, distance * speedFactor, ArrivalOf(onArrival));
}

// A bullet outlives nothing of its level, but the arrival asks for the level
// by handle all the same rather than trusting that it is still there.
std::function<void()> Level::ArrivalOf(void (Level::*onArrival)()) {
  return [level = platform::Handle<Level>(*this), onArrival] {
    if (Level* arrivedAt = level.Get()) (arrivedAt->*onArrival)();
  };
}

void Level::DoHit() {
  Haptic(platform::HapticKind::HeavyImpact);
  if (currentChar) rewardTotal += currentChar->reward;
  SpendBullet();
}

void Level::DoMiss() { SpendBullet(); }

void Level::SpendBullet() {
  const auto icon = static_cast<std::size_t>(bulletCount);
  if (icon < bulletIcons.size() && bulletIcons[icon]) {
    platform::TweenManager::Of(GetWorld()).Recolor(*bulletIcons[icon], bulletColor, 0.0f);
    if (auto* look = bulletIcons[icon]->GetGameObject().GetComponent<BulletIcon>()) look->Spend();
  }
  ++bulletCount;
}

platform::Image* Level::ShotFlash() const noexcept { return reducedMotion_ ? nullptr : flash.Get(); }

void Level::Haptic(platform::HapticKind kind, bool vibrationFallback) {
  if (VibzUI::vibro) platform::Haptics::Of(GetWorld()).Play(kind, vibrationFallback);
}

platform::Routine Level::SlowSpeed() {
  co_await platform::Wait(0.0002f);
  GetWorld().GetTime().SetTimeScale(0.002f);
  if (platform::Image* glare = ShotFlash()) platform::TweenManager::Of(GetWorld()).Fade(*glare, 0.0f, 0.002f);
  co_await platform::Wait(0.0f);
  if (camAnimator) camAnimator->SetEnabled(true);
  co_await platform::Wait(0.001f);
  co_await RampUp(0.002f);
}

platform::Routine Level::FastSpeed() {
  platform::Time& time = GetWorld().GetTime();
  co_await platform::Wait(0.4f);
  time.SetTimeScale(timeScale * 5.0f);
  co_await platform::Wait(0.15f);
  time.SetTimeScale(timeScale);
  co_await platform::Wait(0.05f);
  time.SetTimeScale(1.0f);
}

platform::Routine Level::SlowSpeedBarre() { co_await RampUp(0.005f); }

// From all but frozen back to normal speed in four jumps; only the first
// step's length differs between the shot's ramp and a blast's.
platform::Routine Level::RampUp(float firstStep) {
  platform::Time& time = GetWorld().GetTime();
  time.SetTimeScale(0.01f);
  co_await platform::Wait(firstStep);
  time.SetTimeScale(0.05f);
  co_await platform::Wait(0.005f);
  time.SetTimeScale(0.1f);
  co_await platform::Wait(0.01f);
  time.SetTimeScale(0.5f);
  co_await platform::Wait(0.05f);
  time.SetTimeScale(1.0f);
}
