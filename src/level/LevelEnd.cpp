#include <string>

#include "flow/IntRandom.h"
#include "flow/ScenesManager.h"
#include "level/CameraCircleFade.h"
#include "level/Level.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/haptics/Haptics.h"
#include "platform/core/Random.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/tween/TweenManager.h"

void Level::NextLevel() {
  if (leaving_) return;
  leaving_ = true;
  platform::Haptics::Of(GetWorld()).Play(platform::HapticKind::LightImpact, true);
  StartRoutine(DoNextLevel());
}

platform::Routine Level::DoNextLevel() {
  if (camFade) camFade->doFadeOut = true;
  co_await platform::Wait(1.0f);

  platform::KeyValueStore& store = GetWorld().Store();
  const int finished = ScenesManager::levelNumberCurrent;
  // From the last authored level on, every next level replays an authored
  // scene drawn at random, remembered so that a restart plays it again.
  const bool random = finished > ScenesManager::levelsCount - 1;
  if (random && !levelRand) {
    GetWorld().GetLog().Error("level: no IntRandom in the loaded scenes to draw level {}'s scene from", finished + 1);
    co_return;
  }
  ScenesManager::levelNumberCurrent = finished + 1;
  ++ScenesManager::levelTotalCounter;
  if (random) ScenesManager::levelNRand = levelRand->RandomLevelN();
  store.SetInt("levelN", ScenesManager::levelNumberCurrent);
  store.SetInt("levelTotalCounter", ScenesManager::levelTotalCounter);
  if (random) store.SetInt("levelNRand", ScenesManager::levelNRand);
  ScenesManager::LoadSceneFixed(random ? ScenesManager::levelNRand : ScenesManager::levelNumberCurrent);
}

int Level::FailureProgress() const noexcept { return charToKill == 0 ? 0 : killCount * 100 / charToKill; }

platform::Routine Level::DoLose() {
  ScenesManager::AnaliticsFailed(GetWorld(), FailureProgress());
  co_await platform::Wait(0.5f);
  if (looseUI) {
    looseUI->SetActive(true);
    if (auto* group = looseUI->GetComponent<platform::CanvasGroup>()) {
      platform::TweenManager::Of(GetWorld()).Fade(*group, 1.0f, 0.5f);
    }
  }
  const bool firstFace = GetWorld().GetRandom().Value() > 0.5f;
  if (sad1) sad1->GetGameObject().SetActive(firstFace);
  if (sad2) sad2->GetGameObject().SetActive(!firstFace);
  Haptic(platform::HapticKind::Failure);
}
