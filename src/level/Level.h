#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/haptics/HapticKind.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"
#include "shared/LevelShared.h"
#include "shared/SceneConventions.h"
#include "shared/SoundNames.h"
#include "ui/LoseReason.h"

class Bonus;
class CameraCircleFade;
class Enemy;
class IntRandom;
class ScopeView;
class wowText;

namespace platform {
class Animator;
class Camera;
class CanvasGroup;
class Collider;
class GameObject;
class Image;
class ModuleLog;
class ParticleSystem;
class Text;
class Transform;
}  // namespace platform

// The level controller: one per level scene. It equips the weapon and mask
// chosen in the shops, lays out the heads-up display of target icons,
// ammunition icons and coin labels, turns the finger into aim and zoom, fires
// and times the bullet, resolves what it hits and plays the level's end.
//
// One class, its member functions split over files by concern:
//   LevelSetup.cpp  set-up, the HUD and the per-frame housekeeping
//   LevelAiming.cpp the finger's drag, the zoom probe and the shot timer
//   LevelFiring.cpp the shot's ray, the bullet and the bullet time
//   LevelHits.cpp   what an arriving bullet does
//   LevelEnd.cpp    the end of the level and leaving it
//
// The tags, names, layers and child positions it finds things by are in
// shared/SceneConventions.h.
class Level final : public LevelShared {
 public:
  // The icon rows have five slots: no level has more targets or bullets.
  static constexpr int kIconSlots = 5;
  // How far the scope's probe and the shot reach.
  static constexpr float kRayLength = 200.0f;
  // A shot flies through the zoom volumes.
  static constexpr platform::LayerMask kShotLayers = platform::kAllLayers & ~platform::LayerBit(layer::kZoom);
  // Zooming makes the finger's turn finer by this much per unit of zoom value.
  static constexpr float kZoomFineness = 1.6f;

  // --- Set in the scene ---
  // The view's pivot: turned left and right by aiming.
  platform::Handle<platform::GameObject> camHolder;
  // The level camera: turned up and down by aiming; its field of view is the
  // scope's zoom. It carries the intro animation, MoveCamera and the circle fade.
  platform::Handle<platform::Camera> cam;
  // Seconds of camera shake left; 0 when none runs.
  float shakeDuration = 0.0f;
  // World units: how far the shake throws the camera.
  float shakeAmount = 0.25f;
  // Shake seconds spent per second of game time.
  float decreaseFactor = 1.0f;
  // "Level N" on the win and lose screens.
  platform::Handle<platform::Text> levelTextWin;
  platform::Handle<platform::Text> levelTextLose;
  // The reward caption of the win screen.
  platform::Handle<platform::Text> rewardText;
  // The HUD's coin counters, both kept on the balance.
  platform::Handle<platform::Text> coins;
  platform::Handle<platform::Text> coinsButton;
  // The in-game HUD, the win and lose screens and the bonus-box panel, each
  // with a canvas group.
  platform::Handle<platform::GameObject> gameUI;
  platform::Handle<platform::GameObject> winUI;
  platform::Handle<platform::GameObject> looseUI;
  platform::Handle<platform::GameObject> bonusBoxUI;
  // The win screen's next-level button group; its child 1 / 0 / 0 is the shop
  // button's icon.
  platform::Handle<platform::GameObject> PlayButton;
  // The lose screen's two sad faces; one of them shows.
  platform::Handle<platform::Image> sad1;
  platform::Handle<platform::Image> sad2;
  // The shot timer, filled while the scope rests on a target.
  platform::Handle<platform::Image> zoomTimerImage;
  // The full-screen flash of a shot.
  platform::Handle<platform::Image> flash;
  // One scope cross-hair per weapon, by weapon index.
  std::vector<platform::Handle<platform::Image>> crossHair;
  // Target and ammunition icons, five slots each.
  std::vector<platform::Handle<platform::Image>> humansIcons;
  std::vector<platform::Handle<platform::Image>> bulletIcons;
  // The win screen's celebration.
  platform::Handle<platform::ParticleSystem> winPart;
  // Aiming limits in degrees: x bounds the holder's yaw, y the camera's pitch.
  glm::vec2 camRotationMin{-45.0f, -30.0f};
  glm::vec2 camRotationMax{45.0f, 30.0f};
  // How fast the view zooms in and back out.
  float smoothZoom = 1.25f;
  float smoothNormal = 5.0f;
  // Degrees of turn per pixel of drag, unzoomed; zooming makes it finer.
  float aimSpeed = 0.1f;
  // A flight lasts 1 / bulletSpeed seconds of game time, however far.
  float bulletSpeed = 0.1f;
  // The final shot's slow-motion factor.
  float timeScale = 0.1f;
  // Targets to kill to win; also the target icons shown. At most 5.
  int charToKill = 2;
  // Bullets of the level (a whole number); also the ammunition icons shown. At most 5.
  float ammoCount = 2.0f;
  // Field of view in degrees, zoomed in and not.
  int zoom = 30;
  int normal = 60;
  // Wearable masks, by mask index.
  std::vector<platform::Handle<platform::GameObject>> masks;
  // The weapon model.
  platform::Handle<platform::GameObject> weaponHolder;
  // One entry per weapon: the weapon indices tried when equipping.
  std::vector<platform::Handle<platform::GameObject>> weapons;
  // Per weapon: the bullet, the muzzle flash, the miss splat and the hit splat.
  std::vector<platform::Handle<platform::GameObject>> bulletTemplates;
  std::vector<platform::Handle<platform::GameObject>> bulletFireTemplates;
  std::vector<platform::Handle<platform::GameObject>> spitPointTemplates;
  std::vector<platform::Handle<platform::GameObject>> bloodPointTemplates;
  // Per weapon: the sound of its shot (a file of sounds/, by name); a weapon without one fires a rifle's.
  std::vector<std::string> shotSounds;
  // Muzzle points; the first is the one used.
  std::vector<platform::Handle<platform::GameObject>> bulletPoints;
  // An effect hidden at the win; optional.
  platform::Handle<platform::GameObject> giraffSpit;
  // The level's environment, removed at the win; optional.
  platform::Handle<platform::GameObject> environment;
  // The backdrop shown behind the win screen.
  platform::Handle<platform::GameObject> environmentMenuPref;

  // --- Tuning the scenes do not change ---
  // Growth of the zoom value per second of game time, before timeMultiplyer.
  float zoomSpeed = 1.2f;
  // How quickly the view follows the finger.
  float camRotationSmooth = 10.0f;
  // Speeds up zooming in.
  int timeMultiplyer = 3;
  // A spent ammunition icon.
  platform::Color bulletColor{1.0f, 144.0f / 255.0f, 3.0f / 255.0f, 1.0f};
  // The holder's world angles as the bullet-camera sets off.
  glm::vec3 camHolderRot{10.0f, 100.0f, 0.0f};

  // --- State of the running level ---
  // The weapon equipped, from the stored "useWeapon".
  platform::Handle<platform::GameObject> bulletTemplate;
  platform::Handle<platform::GameObject> bulletFireTemplate;
  platform::Handle<platform::GameObject> spitPointTemplate;
  platform::Handle<platform::GameObject> bloodPointTemplate;
  platform::Handle<platform::GameObject> bulletPoint;
  // The camera holder's resting place and starting angles.
  glm::vec3 originalPos{0.0f};
  glm::vec3 startCamRotation{0.0f};
  // Aim targets in degrees: yaw of the holder, pitch of the camera.
  float needCamXRotation = 0.0f;
  float needCamYRotation = 0.0f;
  // While false (the intro, and after the end) the finger does not aim.
  bool inGame = false;
  // The pointer's position at the previous frame of a drag.
  glm::vec3 touchLast{0.0f};
  // Bullets spent, and coins earned by shot kills.
  int bulletCount = 0;
  int rewardTotal = 0;
  // Targets counted as killed: a shot kill counts when it is fired.
  int killCount = 0;
  // The bullet in flight, and the target it is going to kill.
  platform::Handle<platform::GameObject> bullet;
  platform::Handle<Enemy> currentChar;
  // The current shot: what it struck, where, and the look along the surface.
  platform::RaycastHit hit;
  // The last shot that struck a target.
  platform::RaycastHit hitChar;
  glm::vec3 hitPoint{0.0f};
  glm::quat hitRot{1.0f, 0.0f, 0.0f, 0.0f};
  // A target hit has been resolved: the marks may use hitPoint.
  bool generateMarks = false;
  // The final kill is under way: the camera is no longer pinned or shaken.
  bool lastTarget = false;
  // The shop button's state: the first press opens the shop and dims its icon.
  bool isInShop = true;
  // A release of the finger has ended the intro early.
  bool skip = false;
  // Found when the level is made.
  platform::Handle<CameraCircleFade> camFade;
  platform::Handle<platform::Animator> camAnimator;
  platform::Handle<IntRandom> levelRand;
  platform::Handle<Bonus> bonusBox;
  platform::Handle<platform::GameObject> _environment;

  // --- Set-up and HUD ---
  // Shows the icons for the level's targets and bullets, hides the end
  // screens and shows the stored balance.
  void UpdateUI();
  // Brings in the HUD at the end of the intro; from then on the player aims.
  void ActivateUI();
  // The HUD's vibration toggle; `icon`'s image dims while vibration is off.
  void SetVibro(platform::Handle<platform::GameObject> icon);
  // The HUD's shop button: dims or restores its icon and hides the win screen.
  void GetWeaponUI();
  // Ends the intro at once: a release of the finger while it runs does this.
  void SkipCamAnim();

  // --- Aiming ---
  // The zoom probe along the view's centre: zooms, slows the game and fills
  // the shot timer while it rests on a zoom volume, and fires when full.
  void CheckRay();
  // Cancels the zoom: the finger lifted, or a shot went off.
  void ResetZoom();
  // How many times finer than unzoomed a drag turns the view at the zoom now.
  [[nodiscard]] static float ZoomFineness() noexcept { return zoomValue * kZoomFineness + 1.0f; }

  // --- Firing ---
  void DoShoot();
  // Spends an ammunition icon; a hit also credits the target's reward.
  void DoHit();
  void DoMiss();
  // The bullet time of a final shot, and the short one of a final blast or load kill.
  platform::Routine SlowSpeed();
  platform::Routine FastSpeed();
  platform::Routine SlowSpeedBarre();

  // --- A bullet arrives ---
  void ResetShootHit();
  void ResetShoot();
  void ResetShootMiss();
  void ResetShootMissSurface();
  // The captions of a shot kill: the head shot, and the kill streaks.
  void WowText();
  [[nodiscard]] glm::vec3 ReturnHitPoint() const noexcept override;
  [[nodiscard]] const platform::RaycastHit& ReturnHit() const noexcept { return hitChar; }
  // The shootable prop a "Money" or "Color" collider belongs to: two levels up, the root that holds the
  // prop's broken form (child 0) and its intact one (child 1), which holds the collider. Null when the
  // collider is not laid out so.
  [[nodiscard]] static platform::Transform* PropOf(const platform::Collider& collider) noexcept;

  // --- The end of the level ---
  // Won once every target is dead, lost once the last bullet has landed.
  void CheckCompleteLevel();
  platform::Routine DoWin();
  platform::Routine DoLose();

  // --- Leaving the level ---
  // The win screen's next-level button, and the Q key.
  void NextLevel();
  platform::Routine DoNextLevel();
  // The lose screen's retry button: reports the failure, then plays the level again.
  void RestartLevel();
  // The HUD's restart button: plays the level again without reporting a failure.
  void ExitLevel();
  platform::Routine DoRestartLevel();
  // The bonus box is done with: the next-level button takes its place.
  void CloseBonusUI();
  // Hides the shop's panel and its two tabbed menus: the level is moving on.
  void HideMenu();

  // A copy of the running level's progress.
  [[nodiscard]] LevelProgress Progress() const noexcept override;
  [[nodiscard]] platform::Handle<platform::GameObject> NextLevelButtons() const noexcept override { return PlayButton; }

  static void Describe(platform::TypeBuilder<Level>& type);

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  // The level's lines in the log start "level: ".
  [[nodiscard]] platform::ModuleLog LevelLog() const;
  void Aim();
  // The scope follows the zoom onto the view and off it, and the rifle in hand drops out of its way. The final kill's
  // bullet-camera is seen without it.
  void ShowScope();
  // How far the view has zoomed: 0 at the normal field of view, 1 at the zoomed one.
  [[nodiscard]] float ZoomedShare() const noexcept;
  // From the level's start until the HUD comes in; a release of the finger skips what is left of it.
  [[nodiscard]] bool IntroRunning() const noexcept { return !inGame && !over_; }
  // The equipped weapon's bullet at the muzzle, facing `facing`, with its
  // streak, becomes `bullet`; none (logged) when the weapon has no bullet.
  void CreateBullet(glm::vec3 facing);
  void LaunchBullet();
  platform::Routine RampUp(float firstStep);
  void FlyBullet(glm::vec3 end, float speedFactor, void (Level::*onArrival)());
  [[nodiscard]] std::function<void()> ArrivalOf(void (Level::*onArrival)());
  void StageBulletCamera();
  // The bullet-camera's ride is the bullet's alone: the HUD but its flash and
  // the kill captions, and the rifle with the mask it carries, leave the view;
  // the win's backdrop brings the HUD back for the coins.
  void ClearViewForRide();
  void RestoreHudAfterRide();
  void HitTarget(const platform::RaycastHit& struck, platform::Handle<Enemy> target);
  // A dead target's icon is crossed off, however it died.
  void MarkKilled(const Enemy& target);
  // The target a hit zone belongs to; none when the zone names none.
  [[nodiscard]] static platform::Handle<Enemy> TargetNamedBy(const platform::GameObject& zone);
  void SpendBullet();
  void RememberHit(const platform::RaycastHit& struck);
  // Every arrival: no bullet in flight any more, and normal speed.
  void EndFlight();
  void Haptic(platform::HapticKind kind, bool vibrationFallback = false);
  // Where the shot landed, heard from the camera.
  void SoundAtHit(std::string_view sound);
  // The scope's whir as it starts closing in, then a tick, higher each time, at each step of the timer's ring.
  void ZoomSounds(float zoomBefore);
  // The kills targets reported by themselves since the last frame.
  void CountReportedKills();
  void CountReportedKill();
  // The first of the two ends to begin is the level's end; neither begins once the player has asked to leave.
  void Win();
  void Lose(LoseReason::Cause cause);
  // With the view closed, the level and its `characters` give way to the turning backdrop of the win screen.
  void BuildWinBackdrop(platform::GameObject& characters);
  void PayReward();
  // The win screen with the bonus box, while a bonus weapon is still to be won.
  platform::Routine ShowBonusBox();
  // The win screen with the next-level button at once.
  void ShowNextLevelButton();
  // The level is moving on: the shop closes.
  void CloseShop();
  void StopPlaying();
  void Leave(bool reportFailure);
  // The share of the targets killed, 0 to 100, reported when the level is lost.
  [[nodiscard]] int FailureProgress() const noexcept;
  void EquipWeapon();
  void EquipMask();
  void ShakeOrPinCamera();
  void ShowCoins(int balance) const;
  // The canvas group a HUD screen fades with; none when the screen or its group is missing.
  [[nodiscard]] static platform::CanvasGroup* GroupOf(const platform::Handle<platform::GameObject>& screen);
  // Shows a HUD screen and fades it in.
  void FadeIn(const platform::Handle<platform::GameObject>& screen);

  // The shot's full-screen flash; none while the player has asked for reduced motion.
  [[nodiscard]] platform::Image* ShotFlash() const noexcept;

  // The target the bullet flies to died of a blast or a load before it landed, and that report is discounted.
  bool currentCharReported_ = false;
  // The player's reduced-motion setting, read when the level is made: no shake and no flash.
  bool reducedMotion_ = false;
  // The parts of the HUD the ride took off the view.
  std::vector<platform::Handle<platform::GameObject>> hiddenForRide_;
  // The HUD's kill captions, found when the level is made; none (logged) when the HUD has none.
  platform::Handle<wowText> captions_;
  // The scope over the view and the lose screen's reason, found when the level is made; either may be missing.
  platform::Handle<ScopeView> scope_;
  platform::Handle<LoseReason> loseReason_;
  // The equipped weapon's shot.
  std::string shotSound_{sound::kShotRifle};
  // Where the rifle in hand rests in the camera's space, when no scope is in the way.
  glm::vec3 weaponRest_{0.0f};
  // The level has been won or lost; it stays so whatever happens after.
  bool over_ = false;
  // A level change has begun; a second press during its wipe is ignored.
  bool leaving_ = false;
};
