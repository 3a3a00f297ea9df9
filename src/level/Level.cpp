/*
 * Holds the level controller's scene description, its log prefix and the snapshot of its progress.
 * The description ties text names to the members a scene sets and to the operations it offers,
 * with units and limits where a value needs them. The counters and flags of a running level are
 * not described; Progress gathers the main ones into one value instead.
 */
#include "level/Level.h"

#include "flow/IntRandom.h"
#include "effects/CameraCircleFade.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Each text name is written separately from its member, so renaming a member leaves the registered
// name as it was. The limits guard values that other code divides by or uses as a count. A flight
// lasts 1 / bulletSpeed seconds, so 0.1 gives 10 s and 0 gives no end. Both fields of view stay
// strictly between 0 and 180 degrees, since a perspective view has no usable projection at either
// end.
void Level::Describe(platform::TypeBuilder<Level>& type) {
  type.Name("Level")
      .Field("camHolder", &Level::camHolder)
      .Field("cam", &Level::cam)
      .Field("shakeDuration", &Level::shakeDuration).Unit("s")
      .Field("shakeAmount", &Level::shakeAmount).Unit("world units")
      .Field("decreaseFactor", &Level::decreaseFactor)
      .Field("levelTextWin", &Level::levelTextWin)
      .Field("levelTextLose", &Level::levelTextLose)
      .Field("rewardText", &Level::rewardText)
      .Field("coins", &Level::coins)
      .Field("coinsButton", &Level::coinsButton)
      .Field("gameUI", &Level::gameUI)
      .Field("winUI", &Level::winUI)
      .Field("looseUI", &Level::looseUI)
      .Field("bonusBoxUI", &Level::bonusBoxUI)
      .Field("PlayButton", &Level::PlayButton)
      .Field("sad1", &Level::sad1)
      .Field("sad2", &Level::sad2)
      .Field("zoomTimerImage", &Level::zoomTimerImage)
      .Field("flash", &Level::flash)
      .Field("crossHair", &Level::crossHair)
      .Field("humansIcons", &Level::humansIcons)
      .Field("bulletIcons", &Level::bulletIcons)
      .Field("winPart", &Level::winPart)
      .Field("camRotationMin", &Level::camRotationMin).Unit("degrees")
      .Field("camRotationMax", &Level::camRotationMax).Unit("degrees")
      .Field("smoothZoom", &Level::smoothZoom)
      .Field("smoothNormal", &Level::smoothNormal)
      .Field("aimSpeed", &Level::aimSpeed).Unit("degrees a pixel")
      // At 0 the bullet never lands, or the final shot's slow motion never ends: the level would hang.
      .Field("bulletSpeed", &Level::bulletSpeed).Above(0)
      .Field("timeScale", &Level::timeScale).Above(0)
      // The HUD shows one icon per target and per bullet, in its five slots.
      .Field("charToKill", &Level::charToKill).Range(0, kIconSlots)
      .Field("ammoCount", &Level::ammoCount).Range(0, kIconSlots).Whole()
      .Field("zoom", &Level::zoom).Above(0).Below(180).Unit("degrees")
      .Field("normal", &Level::normal).Above(0).Below(180).Unit("degrees")
      .Field("masks", &Level::masks)
      .Field("weaponHolder", &Level::weaponHolder)
      .Field("weapons", &Level::weapons)
      .Field("bulletTemplates", &Level::bulletTemplates)
      .Field("bulletFireTemplates", &Level::bulletFireTemplates)
      .Field("spitPointTemplates", &Level::spitPointTemplates)
      .Field("bloodPointTemplates", &Level::bloodPointTemplates)
      .Field("shotSounds", &Level::shotSounds)
      .Field("bulletPoints", &Level::bulletPoints)
      .Field("giraffSpit", &Level::giraffSpit)
      .Field("environment", &Level::environment)
      .Field("environmentMenuPref", &Level::environmentMenuPref)
      .Operation("UpdateUI", &Level::UpdateUI)
      .Operation("ActivateUI", &Level::ActivateUI)
      .Operation("SetVibro", &Level::SetVibro)
      .Operation("GetWeaponUI", &Level::GetWeaponUI)
      .Operation("SkipCamAnim", &Level::SkipCamAnim)
      .Operation("NextLevel", &Level::NextLevel)
      .Operation("RestartLevel", &Level::RestartLevel)
      .Operation("ExitLevel", &Level::ExitLevel)
      .Operation("CloseBonusUI", &Level::CloseBonusUI)
      .Operation("HideMenu", &Level::HideMenu);
}

// The header only declares ModuleLog, so this body, which returns one by value, has to stand where
// the full type is included.
platform::ModuleLog Level::LevelLog() const { return {GetWorld().GetLog(), "level"}; }

// Returns a copy, so a caller holding it does not see later changes and asks again for fresh
// values. During the intro both playing and over are false, which tells it apart from a level that
// has ended.
LevelProgress Level::Progress() const noexcept {
  // Designated initializers have to follow the order in which LevelProgress declares its members.
  // ammoCount is a float, so the cast would drop a fraction; the Whole rule in Describe keeps
  // scene values such as 2.0 exact, giving 2 bullets.
  return {.playing = inGame,
          .bulletInFlight = inShoot,
          .over = over_,
          .leaving = leaving_,
          .targetsKilled = killCount,
          .targetsToKill = charToKill,
          .bulletsSpent = bulletCount,
          .bullets = static_cast<int>(ammoCount),
          .zoom = zoomValue};
}
