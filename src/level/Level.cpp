#include "level/Level.h"

#include "flow/IntRandom.h"
#include "effects/CameraCircleFade.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void Level::Describe(platform::TypeBuilder<Level>& type) {
  type.Name("Level")
      .Field("camHolder", &Level::camHolder)
      .Field("cam", &Level::cam)
      .Field("shakeDuration", &Level::shakeDuration)
      .Field("shakeAmount", &Level::shakeAmount)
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
      .Field("camRotationMin", &Level::camRotationMin)
      .Field("camRotationMax", &Level::camRotationMax)
      .Field("smoothZoom", &Level::smoothZoom)
      .Field("smoothNormal", &Level::smoothNormal)
      .Field("aimSpeed", &Level::aimSpeed)
      .Field("bulletSpeed", &Level::bulletSpeed)
      .Field("timeScale", &Level::timeScale)
      .Field("charToKill", &Level::charToKill)
      .Field("ammoCount", &Level::ammoCount)
      .Field("zoom", &Level::zoom)
      .Field("normal", &Level::normal)
      .Field("masks", &Level::masks)
      .Field("weaponHolder", &Level::weaponHolder)
      .Field("weapons", &Level::weapons)
      .Field("bulletTemplates", &Level::bulletTemplates)
      .Field("bulletFireTemplates", &Level::bulletFireTemplates)
      .Field("spitPointTemplates", &Level::spitPointTemplates)
      .Field("bloodPointTemplates", &Level::bloodPointTemplates)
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
      .Operation("CloseBonusUI", &Level::CloseBonusUI);
}

LevelProgress Level::Progress() const noexcept {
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
