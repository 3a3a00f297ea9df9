#include <string>

#include "actors/Rotator.h"
#include "effects/CameraCircleFade.h"
#include "effects/Marks.h"
#include "flow/IntRandom.h"
#include "flow/ScenesManager.h"
#include "level/Level.h"
#include "level/MoveCamera.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/ModuleLog.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/SceneConventions.h"
#include "shared/StoreKeys.h"
#include "shop/Bonus.h"
#include "shop/BonusMenu.h"
#include "shop/MaskMenu.h"
#include "shop/SwitchButtons.h"
#include "ui/MainMenu.h"

namespace {

// The win backdrop's stage: the holder turns on the spot while the camera looks back at it from behind and above.
constexpr glm::vec3 kBackdropPivot{0.0f, 4.82f, 1.46f};
constexpr glm::vec3 kBackdropTurn{0.0f, -10.0f, 0.0f};
constexpr glm::vec3 kBackdropCameraPosition{0.0f, 0.61f, 4.24f};
constexpr glm::vec3 kBackdropCameraAngles{16.0f, -180.0f, 0.0f};
constexpr float kScreenFadeSeconds = 0.5f;

}  // namespace

void Level::FadeIn(const platform::Handle<platform::GameObject>& screen) {
  if (!screen) return;
  screen->SetActive(true);
  if (platform::CanvasGroup* group = GroupOf(screen)) {
    platform::TweenManager::Of(GetWorld()).Fade(*group, 1.0f, kScreenFadeSeconds);
  }
}

void Level::CheckCompleteLevel() {
  if (killCount == charToKill) {
    Win();
  } else if (ammoCount == static_cast<float>(bulletCount)) {
    Lose(LoseReason::Cause::OutOfBullets);
  }
}

// A kill credited after the level was lost (a load released by the last bullet, landing later on the last target) does
// not turn the lose screen into a win: the failure is already reported and on screen. Nor does anything end a won level
// again.
void Level::Win() {
  if (over_ || leaving_) return;
  over_ = true;
  inGame = false;
  StartRoutine(DoWin());
}

void Level::Lose(LoseReason::Cause cause) {
  if (over_ || leaving_) return;
  over_ = true;
  inGame = false;
  if (loseReason_) loseReason_->Show(cause);
  StartRoutine(DoLose());
}

platform::Routine Level::DoWin() {
  platform::World& world = GetWorld();
  ScenesManager::AnaliticsWin(world);
  auto* backAway = cam->GetComponent<MoveCamera>();
  if (backAway == nullptr) {
    LevelLog().Error("{}: the camera has no MoveCamera; the win stops here", cam->GetTransform().Path());
    co_return;
  }
  backAway->MoveCameraBack();
  co_await platform::Wait(0.5f);
  winAnim = true;
  co_await platform::Wait(1.5f);
  winAnim = false;
  if (camFade) camFade->doFadeOut = true;
  co_await platform::Wait(1.0f);

  platform::GameObject* characters = world.Find(object_name::kCharacters);
  if (characters == nullptr || !environmentMenuPref) {
    LevelLog().Error(
        "{}: the win backdrop needs a \"{}\" in the scene and \"environmentMenuPref\" set; the win stops here",
        GetTransform().Path(), object_name::kCharacters);
    co_return;
  }
  BuildWinBackdrop(*characters);
  co_await platform::Wait(2.0f);

  if (Bonus::AllBonusWeaponsOwned(world)) {
    ShowNextLevelButton();
  } else {
    co_await ShowBonusBox();
  }
}

platform::Routine Level::ShowBonusBox() {
  FadeIn(bonusBoxUI);
  FadeIn(winUI);
  Haptic(platform::HapticKind::Success);
  platform::Audio::Of(GetWorld()).Play(sound::kWinFanfare);
  co_await platform::Wait(0.5f);
  if (bonusBox) {
    bonusBox->StartRoutine(bonusBox->BonusActivate());
  } else {
    LevelLog().Error("{}: \"bonusBoxUI\" has no Bonus; the next-level button comes up instead", GetTransform().Path());
    CloseBonusUI();
  }
  if (winPart) winPart->Play();
  PayReward();
}

void Level::ShowNextLevelButton() {
  if (platform::CanvasGroup* group = GroupOf(PlayButton)) group->SetAlpha(0.0f);
  FadeIn(winUI);
  FadeIn(PlayButton);
  if (winPart) winPart->Play();
  Haptic(platform::HapticKind::Success);
  platform::Audio::Of(GetWorld()).Play(sound::kWinFanfare);
  PayReward();
}

void Level::BuildWinBackdrop(platform::GameObject& characters) {
  platform::World& world = GetWorld();
  if (platform::GameObject* struck = hitChar.GetGameObject()) {
    if (auto* marks = struck->GetComponent<Marks>()) marks->DestroyMarks();
  }
  if (_environment) world.Destroy(*_environment);
  if (giraffSpit) giraffSpit->SetActive(false);
  if (weaponHolder) world.Destroy(*weaponHolder);
  world.Destroy(characters);
  environment = world.Instantiate(*environmentMenuPref);

  platform::GameObject& camera = cam->GetGameObject();
  if (auto* move = camera.GetComponent<MoveCamera>()) world.Destroy(*move);
  if (auto* intro = camera.GetComponent<platform::Animation>()) world.Destroy(*intro);
  // The bullet-camera's roll is over; left running it would keep tilting the backdrop's view.
  if (camAnimator) camAnimator->SetEnabled(false);
  // The rig goes first: moved after the holder, it would carry the holder twice as high.
  platform::Transform& holder = camHolder->GetTransform();
  if (platform::Transform* rig = holder.GetParent()) rig->SetPosition(kBackdropPivot);
  holder.SetPosition(kBackdropPivot);
  holder.SetEulerAngles(glm::vec3(0.0f));
  camHolder->AddComponent<Rotator>().angle = kBackdropTurn;
  platform::Transform& view = camera.GetTransform();
  view.SetLocalPosition(kBackdropCameraPosition);
  view.SetLocalEulerAngles(kBackdropCameraAngles);
  cam->SetClearColor(sky::kDay);

  RestoreHudAfterRide();
  if (!humansIcons.empty() && humansIcons.front()) {
    if (platform::Transform* row = humansIcons.front()->GetTransform().GetParent()) {
      row->GetGameObject().SetActive(false);
    }
  }
  if (!bulletIcons.empty() && bulletIcons.front()) {
    if (platform::Transform* row = bulletIcons.front()->GetTransform().GetParent()) {
      if (platform::Transform* panel = row->GetParent()) panel->GetGameObject().SetActive(false);
    }
  }
  if (camFade) camFade->doFadeIn = true;
}

void Level::PayReward() {
  const int total = rewardTotal + MainMenu::money;
  GetWorld().Store().SetInt(store_key::kMoney, total);
  MainMenu::money = total;
  ShowCoins(total);
  if (rewardText) rewardText->text = "+ $ " + std::to_string(rewardTotal);
}

int Level::FailureProgress() const noexcept { return charToKill == 0 ? 0 : killCount * 100 / charToKill; }

platform::Routine Level::DoLose() {
  ScenesManager::AnaliticsFailed(GetWorld(), FailureProgress());
  co_await platform::Wait(0.5f);
  FadeIn(looseUI);
  const bool firstFace = GetWorld().GetRandom().Value() > 0.5f;
  if (sad1) sad1->GetGameObject().SetActive(firstFace);
  if (sad2) sad2->GetGameObject().SetActive(!firstFace);
  Haptic(platform::HapticKind::Failure);
  platform::Audio::Of(GetWorld()).Play(sound::kLoseSting);
}

void Level::NextLevel() {
  if (leaving_) return;
  StopPlaying();
  platform::Haptics::Of(GetWorld()).Play(platform::HapticKind::LightImpact, true);
  CloseShop();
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
    LevelLog().Error("no IntRandom in the loaded scenes to draw level {}'s scene from", finished + 1);
    co_return;
  }
  ScenesManager::levelNumberCurrent = finished + 1;
  ++ScenesManager::levelTotalCounter;
  if (random) ScenesManager::levelNRand = levelRand->RandomLevelN();
  store.SetInt(store_key::kLevelNumber, ScenesManager::levelNumberCurrent);
  store.SetInt(store_key::kLevelTotalCounter, ScenesManager::levelTotalCounter);
  if (random) store.SetInt(store_key::kRandomScene, ScenesManager::levelNRand);
  ScenesManager::LoadSceneFixed(random ? ScenesManager::levelNRand : ScenesManager::levelNumberCurrent);
}

// Once the player has asked for another level the finger no longer aims or fires, and a bullet still in flight lands
// without a win or a loss: the level is about to go, and its result must not be reported for it.
void Level::StopPlaying() {
  leaving_ = true;
  if (inGame) {
    inGame = false;
    ResetZoom();
    if (!inShoot) GetWorld().GetTime().SetTimeScale(1.0f);
  }
}

void Level::RestartLevel() { Leave(true); }

void Level::ExitLevel() { Leave(false); }

// The level-changing buttons share one guard: a second press, of the same button or another, while the view closes
// changes nothing.
void Level::Leave(bool reportFailure) {
  if (leaving_) return;
  StopPlaying();
  if (reportFailure) ScenesManager::AnaliticsFailed(GetWorld(), FailureProgress());
  platform::Haptics::Of(GetWorld()).Play(platform::HapticKind::LightImpact, true);
  CloseShop();
  StartRoutine(DoRestartLevel());
}

platform::Routine Level::DoRestartLevel() {
  if (camFade) camFade->doFadeOut = true;
  co_await platform::Wait(1.0f);
  const bool replaying = ScenesManager::levelNumberCurrent > ScenesManager::levelsCount;
  ScenesManager::LoadSceneFixed(replaying ? ScenesManager::levelNRand : ScenesManager::levelNumberCurrent);
}

void Level::CloseBonusUI() {
  if (PlayButton) PlayButton->SetActive(true);
  if (bonusBoxUI) bonusBoxUI->SetActive(false);
}

void Level::CloseShop() {
  HideMenu();
  if (switch_Buttons) switch_Buttons->CloseShopMenu();
}

void Level::HideMenu() {
  if (switch_Buttons) switch_Buttons->Show(false);
  if (mask_Menu) {
    if (platform::Handle<platform::GameObject> container = mask_Menu->Container()) container->SetActive(false);
  }
  if (bonus_Menu) {
    if (platform::Handle<platform::GameObject> container = bonus_Menu->Container()) container->SetActive(false);
  }
}
