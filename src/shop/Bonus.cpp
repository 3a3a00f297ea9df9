/*
 * Runs the win screen's bonus box: it adds points to a stored percentage, animates the bar and,
 * once that is full, offers a weapon to claim. BonusActivate starts an addition and paces the
 * buttons; BonusAdd saves the new total and sets a target, which OnFrame approaches until
 * BonusWeapon opens the offer. The routines and OnFrame meet through `claim`, set when the box has
 * filled, and through LevelShared::noThanksBool, which holds back the no-thanks button.
 * CloseBonusUI ends the showing and brings the next-level buttons back.
 */
#include "shop/Bonus.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/ModuleLog.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/LevelShared.h"
#include "shared/SceneConventions.h"
#include "shared/SoundNames.h"
#include "shared/StoreKeys.h"
#include "shop/BonusMenu.h"
#include "shop/PreviewWindow.h"

namespace {

// What the stored text reads once all six bonus weapons are owned.
constexpr std::string_view kSixOwned = "1:1:1:1:1:1";
// The claimed-box colour of the percent caption's plate.
constexpr platform::Color kClaimColor{65.0f / 255.0f, 1.0f, 115.0f / 255.0f, 1.0f};

// An empty handle is skipped, so a box laid out without one of its parts still runs.
void SetShown(const platform::Handle<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Rounded down, so 99.9 reads "99 %" and the caption does not claim a full box early.
std::string PercentText(float fill) { return std::to_string(static_cast<int>(std::floor(fill))) + " %"; }

}  // namespace

void Bonus::Describe(platform::TypeBuilder<Bonus>& type) {
  type.Name("Bonus")
      .Field("level", &Bonus::level)
      .Field("showBonusUI", &Bonus::showBonusUI)
      .Field("getX2Button", &Bonus::getX2Button)
      .Field("claimButton", &Bonus::claimButton)
      .Field("noThanksButton", &Bonus::noThanksButton)
      .Field("looseItButton", &Bonus::looseItButton)
      .Field("okButton", &Bonus::okButton)
      .Field("BonusImg", &Bonus::BonusImg)
      .Field("text", &Bonus::text)
      .Field("levelIDText", &Bonus::levelIDText)
      .Field("ItemUIAnim", &Bonus::ItemUIAnim)
      .Field("BG", &Bonus::BG)
      .Field("bonusWeapons", &Bonus::bonusWeapons)
      .Field("bonusCam", &Bonus::bonusCam)
      .Field("previewWindow", &Bonus::previewWindow)
      .Operation("BonusActivate", &Bonus::BonusActivate)
      .Operation("Claim", &Bonus::Claim)
      .Operation("Getx2Bonus", &Bonus::Getx2Bonus)
      .Operation("CloseBonusUI", &Bonus::CloseBonusUI)
      .Operation("ShowGetX2ButtonUI", &Bonus::ShowGetX2ButtonUI)
      .Operation("ShowGetX2Button", &Bonus::ShowGetX2Button)
      .Operation("ShowNoThanksButton", &Bonus::ShowNoThanksButton)
      .Operation("ShowLooseItButton", &Bonus::ShowLooseItButton)
      .Operation("ShowClaimButton", &Bonus::ShowClaimButton)
      .Operation("ShowOKButton", &Bonus::ShowOKButton);
}

platform::ModuleLog Bonus::BonusLog() const { return {GetWorld().GetLog(), "bonus"}; }

bool Bonus::AllBonusWeaponsOwned(const platform::World& world) {
  // A registered menu's own flags decide; the stored text is asked only when the level has no
  // menu. An empty flag list counts as all owned, since all_of holds for no elements.
  if (const Menu::BonusMenu* menu = LevelShared::bonus_Menu.Get()) {
    const std::vector<int>& owned = menu->getOwnArray();
    return std::all_of(owned.begin(), owned.end(), [](int flag) { return flag == 1; });
  }
  return world.Store().GetString(store_key::kOwnedBonusWeapons) == kSixOwned;
}

int Bonus::OfferFrom(int searchStart, int count, const std::vector<int>& owned) {
  // A start outside 0 to count - 2 is replaced by 0.
  const int start = searchStart >= 0 && searchStart < count - 1 ? searchStart : 0;
  for (int step = 0; step < count; ++step) {
    // With six weapons and a start of 4 the order is 4, 5, 0, 1, 2, 3. A weapon beyond the end of
    // `owned` counts as not owned.
    const int candidate = (start + step) % count;
    const bool isOwned = static_cast<std::size_t>(candidate) < owned.size() && owned[static_cast<std::size_t>(candidate)] == 1;
    if (!isOwned) return candidate;
  }
  // Reached when every weapon is owned, and also when count is 0, so the caller must check the
  // index against its list before using it.
  return start;
}

// The win screen's backdrop `BG` dims what lies under it, the won weapon's preview among it: it gives way to the box
// while the box is up, and comes back when the box closes.
void Bonus::OnFirstFrame() {
  claim = false;
  SetShown(BG, false);
  const platform::KeyValueStore& store = GetWorld().Store();
  const float stored = std::clamp(store.GetFloat(store_key::kBonusFill, 0.0f), 0.0f, 100.0f);
  if (text) text->text = PercentText(stored);
  // The store holds percent and the bar takes a fraction: 40 becomes 0.4.
  bonusOld_ = stored / 100.0f;
  if (BonusImg) BonusImg->SetFillAmount(bonusOld_);
  if (levelIDText) levelIDText->text = "Level " + std::to_string(store.GetInt(store_key::kLevelNumber, 1));
}

// A stored fill outside 0 to 100 is read as the nearest of the two, so the target is at most a full box, which the
// fill reaches.
void Bonus::BonusAdd(float points) {
  const float stored = GetWorld().Store().GetFloat(store_key::kBonusFill, 0.0f);
  storedPercent_ = std::clamp(stored, 0.0f, 100.0f);
  if (storedPercent_ != stored) {
    BonusLog().Warn("\"{}\" holds {}, expected 0 to 100; the box fills from {}", store_key::kBonusFill, stored,
                    storedPercent_);
  }
  bonusOld_ = storedPercent_ / 100.0f;
  addCount_ = points;
  // With 90 stored and 20 points the target is 1, not 1.1, and BonusSave stores 100. With 0 points
  // the target keeps its earlier value.
  if (addCount_ != 0.0f) bonusNew_ = std::min(1.0f, bonusOld_ + addCount_ / 100.0f);
  if (addCount_ != 0.0f) platform::Audio::Of(GetWorld()).Play(sound::kBonusFill);
  start_ = true;
  // Saved before the bar moves, so the points count even if the level is left mid-fill. It must
  // follow the lines that set storedPercent_ and addCount_, which it adds up.
  BonusSave();
}

void Bonus::BonusSave() {
  GetWorld().Store().SetFloat(store_key::kBonusFill, std::min(100.0f, storedPercent_ + addCount_));
}

void Bonus::ShowFill(float fill) {
  if (BonusImg) BonusImg->SetFillAmount(fill);
  if (text) text->text = PercentText(fill * 100.0f);
}

void Bonus::OnFrame() {
  if (!start_) return;
  // t_ is how far the fill has come from bonusOld_, as a fraction of the bar; scaling by the
  // frame's duration keeps the pace the same at any frame rate.
  t_ += GetWorld().GetTime().DeltaTime() * kFillSpeed;
  const float fill = std::clamp(bonusOld_ + t_, 0.0f, 1.0f);
  ShowFill(fill);
  if (fill < bonusNew_) return;
  // Zeroed for the next addition, such as the one X2 makes, which measures from its own bonusOld_.
  t_ = 0.0f;
  if (bonusNew_ >= kFullAt) {
    BonusWeapon();
    claim = true;
  }
  start_ = false;
}

void Bonus::BonusWeapon() {
  platform::World& world = GetWorld();
  if (text) {
    if (auto* plate = text->GetGameObject().GetComponentInParent<platform::Image>()) plate->SetColor(kClaimColor);
  }
  if (showBonusUI) {
    showBonusUI->SetActive(true);
    if (auto* group = showBonusUI->GetComponent<platform::CanvasGroup>()) {
      platform::TweenManager::Of(world).Fade(*group, 1.0f, 0.5f);
    }
  }
  Menu::BonusMenu* menu = LevelShared::bonus_Menu.Get();
  const int count = static_cast<int>(bonusWeapons.size());
  const int searchStart = world.Store().GetInt(store_key::kBonusSearchStart, 0);
  // With every weapon owned, or no menu to ask, a list of all 1s makes OfferFrom return the start
  // itself, so the box still has a weapon to show.
  const int offered = AllBonusWeaponsOwned(world) || menu == nullptr
                          ? OfferFrom(searchStart, count, std::vector<int>(static_cast<std::size_t>(count), 1))
                          : OfferFrom(searchStart, count, menu->getOwnArray());
  // Offering index 2 keeps 3 here, so the next search begins after this weapon. The added 1 also
  // keeps an offer of index 0 above the zero that CloseBonusUI tests for.
  bonusToSave_ = offered + 1;
  if (static_cast<std::size_t>(offered) < bonusWeapons.size()) SetShown(bonusWeapons[static_cast<std::size_t>(offered)], true);
  if (menu != nullptr) {
    // Must be set before Claim, whose BuyWeapon call names no weapon.
    menu->weaponToBuy = offered;
    menu->currentBonus = offered;
  } else {
    BonusLog().Error("{}: no bonus menu in the level; the offered weapon cannot be granted", GetTransform().Path());
  }
  // The box is emptied as the offer opens, so the fill is used up whether or not the weapon is
  // claimed.
  world.Store().SetFloat(store_key::kBonusFill, 0.0f);
  LevelShared::noThanksBool = false;
  // The two routines run side by side: the claim button comes after 1 second, lose-it after 2.
  StartRoutine(SwapNoThanksForLoseIt());
  StartRoutine(OfferClaim());
}

platform::Routine Bonus::SwapNoThanksForLoseIt() {
  co_await platform::Wait(2.0f);
  ShowNoThanksButton(false);
  ShowLooseItButton(true);
}

platform::Routine Bonus::OfferClaim() {
  co_await platform::Wait(1.0f);
  ShowClaimButton(true);
}

platform::Routine Bonus::BonusActivate() {
  BonusAdd(kPointsPerAddition);
  co_await platform::Wait(1.0f);
  // `claim` is read only now because OnFrame sets it while this routine waits. A box still short
  // offers the x2 button instead.
  if (claim) {
    co_await platform::Wait(1.0f);
    co_await platform::Wait(2.0f);
  } else {
    ShowGetX2Button(true);
    co_await platform::Wait(2.0f);
  }
  if (LevelShared::noThanksBool) {
    // Pressing x2 during the wait hides that button and clears noThanksBool, so no-thanks does not
    // appear after the player has chosen.
    ShowNoThanksButton(!claim && getX2Button && getX2Button->ActiveSelf());
  } else {
    co_await platform::Wait(1.0f);
  }
}

void Bonus::TapHaptic() { platform::Haptics::Of(GetWorld()).Play(platform::HapticKind::LightImpact, true); }

void Bonus::Getx2Bonus() {
  TapHaptic();
  StartRoutine(X2());
  ShowGetX2Button(false);
  ShowNoThanksButton(false);
}

// Adds the same points again on top of the total already saved: 40 stored and 10 points give 50,
// then 60 here.
platform::Routine Bonus::X2() {
  LevelShared::noThanksBool = false;
  BonusAdd(kPointsPerAddition);
  co_await platform::Wait(1.0f);
  // A box filled by this second addition shows its claim and lose-it buttons instead, so OK is for
  // one still short.
  if (!claim) ShowOKButton(true);
}

void Bonus::Claim() {
  TapHaptic();
  // A second press during the closing delay neither buys again nor starts another close.
  if (claimed_) return;
  claimed_ = true;
  platform::Audio::Of(GetWorld()).Play(sound::kBonusClaim);
  if (Menu::BonusMenu* menu = LevelShared::bonus_Menu.Get()) menu->BuyWeapon();
  StartRoutine(ClaimAndClose());
}

platform::Routine Bonus::ClaimAndClose() {
  if (ItemUIAnim) ItemUIAnim->SetTrigger(std::string(animation::kCloseBonusPanel));
  // Gives the panel's closing animation a moment before CloseBonusUI switches the whole box off.
  co_await platform::Wait(0.2f);
  CloseBonusUI();
}

// A showing in which the box did not fill leaves the search where it was: storing 0 there would forget a weapon lost
// to lose-it, and the next full box would offer it again before the ones after it.
void Bonus::CloseBonusUI() {
  if (bonusToSave_ > 0) GetWorld().Store().SetInt(store_key::kBonusSearchStart, bonusToSave_);
  TapHaptic();
  if (level) SetShown(level->NextLevelButtons(), true);
  // Hides every button whichever way the box was left, as the routines may have shown different
  // ones.
  for (const auto* button : {&getX2Button, &noThanksButton, &looseItButton, &claimButton, &okButton}) {
    SetShown(*button, false);
  }
  GetGameObject().SetActive(false);
  SetShown(BG, true);
}

void Bonus::ShowGetX2ButtonUI() {
  ShowOKButton(true);
  ShowGetX2Button(false);
}

void Bonus::ShowGetX2Button(bool show) { SetShown(getX2Button, show); }
void Bonus::ShowNoThanksButton(bool show) { SetShown(noThanksButton, show); }
void Bonus::ShowLooseItButton(bool show) { SetShown(looseItButton, show); }
void Bonus::ShowClaimButton(bool show) { SetShown(claimButton, show); }
void Bonus::ShowOKButton(bool show) { SetShown(okButton, show); }

void Bonus::OnLateFrame() { FollowWeaponPanel(true); }

// Passes false outright, so the preview is told to stop whatever the weapon panel's own state
// says.
void Bonus::OnDisabled() { FollowWeaponPanel(false); }

// Reports the panel as showing only while the box is active and the panel is active in the
// hierarchy; without a camera there is nothing to drive and it returns.
void Bonus::FollowWeaponPanel(bool boxActive) {
  if (!bonusCam) return;
  auto* camera = bonusCam->GetComponent<platform::Camera>();
  if (camera == nullptr) return;
  PreviewWindow::Follow(*camera, previewWindow.Get(), boxActive && showBonusUI && showBonusUI->ActiveInHierarchy());
}
