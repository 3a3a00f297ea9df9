#include <cstddef>
#include <string>

#include "effects/CameraCircleFade.h"
#include "effects/wowText.h"
#include "flow/IntRandom.h"
#include "flow/ScenesManager.h"
#include "level/Level.h"
#include "level/MoveCamera.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/ModuleLog.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/PlayerSettings.h"
#include "shared/SceneConventions.h"
#include "shared/SoundNames.h"
#include "shared/StoreKeys.h"
#include "shop/Bonus.h"
#include "shop/SwitchButtons.h"
#include "ui/MainMenu.h"
#include "ui/ScopeView.h"
#include "ui/VibzUI.h"

namespace {

// A HUD element shows and hides with its object, so its children (a target
// icon's kill mark) go with it.
template <class T>
void Show(const platform::Handle<T>& element, bool shown) {
  if (element) element->GetGameObject().SetActive(shown);
}

void Show(const platform::Handle<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

template <class T>
platform::Handle<T> Entry(const std::vector<platform::Handle<T>>& list, std::size_t index) {
  return index < list.size() ? list[index] : platform::Handle<T>();
}

}  // namespace

platform::CanvasGroup* Level::GroupOf(const platform::Handle<platform::GameObject>& screen) {
  return screen ? screen->GetComponent<platform::CanvasGroup>() : nullptr;
}

void Level::OnCreated() {
  platform::World& world = GetWorld();
  ResetForNewLevel();
  world.GetTime().SetTimeScale(1.0f);
  // Without its rig the level cannot be aimed or even set up: it stays still
  // and says which reference the scene is missing.
  if (!cam || !camHolder) {
    LevelLog().Error(
        "{}: the Level needs \"cam\" (a Camera) and \"camHolder\" (its pivot object); the "
        "level does not run",
        GetTransform().Path());
    SetEnabled(false);
    return;
  }
  platform::GameObject& camera = cam->GetGameObject();
  camTranform = camera;
  camAnimator = camera.GetComponentInParent<platform::Animator>();
  camFade = camera.GetComponent<CameraCircleFade>();

  reducedMotion_ = PlayerSettings::IsOn(world.Store(), store_key::kReducedMotion, &world.GetLog());

  const int balance = world.Store().GetInt(store_key::kMoney, 0);
  ShowCoins(balance);
  MainMenu::money = balance;

  EquipWeapon();
  EquipMask();
  levelRand = world.FindFirst<IntRandom>();
  bonusBox = bonusBoxUI ? bonusBoxUI->GetComponent<Bonus>() : nullptr;
  if (environment) _environment = environment;
  captions_ = gameUI ? gameUI->GetComponent<wowText>() : nullptr;
  if (!captions_) {
    LevelLog().Error("{}: \"gameUI\" has no wowText; kills show no captions", GetTransform().Path());
  }
  scope_ = gameUI ? gameUI->GetComponentInChildren<ScopeView>(true) : nullptr;
  loseReason_ = looseUI ? looseUI->GetComponentInChildren<LoseReason>(true) : nullptr;
  if (weaponHolder) weaponRest_ = weaponHolder->GetTransform().LocalPosition();
}

void Level::EquipWeapon() {
  // Read as unsigned, a negative stored index matches no weapon at all.
  const auto equipped = static_cast<std::size_t>(static_cast<unsigned>(GetWorld().Store().GetInt(store_key::kWeapon, 0)));
  for (std::size_t weapon = 0; weapon < weapons.size(); ++weapon) {
    if (weapon == equipped) {
      bulletTemplate = Entry(bulletTemplates, weapon);
      bulletFireTemplate = Entry(bulletFireTemplates, weapon);
      bloodPointTemplate = Entry(bloodPointTemplates, weapon);
      spitPointTemplate = Entry(spitPointTemplates, weapon);
      shotSound_ = weapon < shotSounds.size() ? shotSounds[weapon] : std::string(sound::kShotRifle);
      bulletPoint = Entry(bulletPoints, 0);
    }
    Show(Entry(crossHair, weapon), weapon == equipped);
    Show(Entry(weapons, weapon), weapon == equipped);
  }
}

void Level::EquipMask() {
  const platform::KeyValueStore& store = GetWorld().Store();
  // Until a mask has been chosen in the shop, the masks stay as the scene has them.
  if (store.GetInt(store_key::kMaskWorn, 0) == 0) return;
  const int worn = store.GetInt(store_key::kMask, 0);
  for (std::size_t mask = 0; mask < masks.size(); ++mask) Show(masks[mask], static_cast<int>(mask) == worn);
}

void Level::OnEnabled() { originalPos = camHolder->GetTransform().Position(); }

void Level::OnFirstFrame() {
  noThanksBool = true;
  startCamRotation = camHolder->GetTransform().LocalEulerAngles();
  needCamXRotation = startCamRotation.y;
  UpdateUI();
  const std::string caption = "Level " + std::to_string(ScenesManager::levelNumberCurrent);
  if (levelTextWin) levelTextWin->text = caption;
  if (levelTextLose) levelTextLose->text = caption;
  ScenesManager::AnalyticsStart(GetWorld());
  if (camFade) camFade->doFadeIn = true;
}

void Level::UpdateUI() {
  for (int slot = 0; slot < kIconSlots; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    Show(Entry(humansIcons, index), slot < charToKill);
    Show(Entry(bulletIcons, index), ammoCount > static_cast<float>(slot));
  }
  for (const auto* screen : {&winUI, &looseUI}) {
    Show(*screen, false);
    if (platform::CanvasGroup* group = GroupOf(*screen)) group->SetAlpha(0.0f);
  }
  ShowCoins(GetWorld().Store().GetInt(store_key::kMoney, 0));
}

void Level::ActivateUI() {
  // An ended or a left level stays so: neither the intro's last event nor a late skip hands the finger back.
  if (over_ || leaving_) return;
  if (platform::CanvasGroup* group = GroupOf(gameUI)) platform::TweenManager::Of(GetWorld()).Fade(*group, 1.0f, 0.25f);
  inGame = true;
  // A finger already down through the intro turns the view from where it is, not from wherever the last drag ended.
  touchLast = {GetWorld().GetInput().PointerPosition(), 0.0f};
}

void Level::SetVibro(platform::Handle<platform::GameObject> icon) {
  VibzUI::vibro = !VibzUI::vibro;
  VibzUI::ShowIconState(icon, VibzUI::vibro);
}

void Level::GetWeaponUI() {
  if (switch_Buttons) switch_Buttons->ShowHideShopMenu();
  if (platform::Transform* icon = PlayButton ? child::kShopButtonIcon.Find(PlayButton->GetTransform()) : nullptr) {
    if (auto* image = icon->GetGameObject().GetComponent<platform::Image>()) image->SetAlpha(isInShop ? 0.5f : 1.0f);
  }
  isInShop = !isInShop;
  Show(winUI, false);
}

void Level::OnFrame() {
  ShowCoins(MainMenu::money);
  const platform::Input& input = GetWorld().GetInput();
  if (input.KeyWentDown(platform::Key::Escape)) GetWorld().RequestQuit();
  if (input.KeyWentDown(platform::Key::Q)) NextLevel();
  if (!lastTarget) ShakeOrPinCamera();
  if (IntroRunning() && input.PointerUp()) {
    SkipCamAnim();
    skip = true;
  }
  CountReportedKills();
}

void Level::SkipCamAnim() {
  if (auto* move = cam->GetComponent<MoveCamera>()) move->MoveCameraStart();
  ActivateUI();
}

void Level::ShakeOrPinCamera() {
  platform::Transform& holder = camHolder->GetTransform();
  if (shakeDuration > 0.0f) {
    // Drawn even when the camera keeps still, so that the rest of the level's
    // random draws come out as they would have with the shake.
    const glm::vec3 jitter = GetWorld().GetRandom().InsideUnitSphere() * shakeAmount;
    holder.SetPosition(reducedMotion_ ? originalPos : originalPos + jitter);
    shakeDuration -= GetWorld().GetTime().DeltaTime() * decreaseFactor;
  } else {
    shakeDuration = 0.0f;
    holder.SetPosition(originalPos);
  }
}

void Level::ShowCoins(int balance) const {
  const std::string text = "$" + std::to_string(balance);
  if (coins) coins->text = text;
  if (coinsButton) coinsButton->text = text;
}
