#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"

class LevelShared;

namespace platform {
class Animator;
class GameObject;
class Image;
class ModuleLog;
class Text;
class World;
}  // namespace platform

// The bonus box of the win screen. Every won level adds 20 points to a fill
// kept across levels; a full box offers the next bonus weapon not yet owned,
// to claim (granted and equipped at once) or to lose. A box left short of full
// offers x2, a rewarded ad that adds another 20 points.
//
// The new fill is stored before the animation shows it, and a full box stores
// 0 at once, so a run that ends mid-animation loses no points; a fill of 100 or
// more found in the store (a run that ended between the two) fills the box at
// the next win rather than leaving it stuck above what the fill can show.
class Bonus final : public platform::Component {
 public:
  // Points each win and each x2 adds.
  static constexpr float kPointsPerAddition = 20.0f;
  // The share of the whole box the fill shows per second of game time.
  static constexpr float kFillSpeed = 0.25f;
  // A fill at or above this is full.
  static constexpr float kFullAt = 0.99f;

  // --- Set in the scene ---
  platform::Handle<LevelShared> level;
  // The weapon-won sub-panel, with a canvas group faded in when the box fills.
  platform::Handle<platform::GameObject> showBonusUI;
  platform::Handle<platform::GameObject> getX2Button;
  platform::Handle<platform::GameObject> claimButton;
  platform::Handle<platform::GameObject> noThanksButton;
  platform::Handle<platform::GameObject> looseItButton;
  platform::Handle<platform::GameObject> okButton;
  // The box's fill: its fill amount is the fill, 0 to 1.
  platform::Handle<platform::Image> BonusImg;
  // "N %" and "Level N".
  platform::Handle<platform::Text> text;
  platform::Handle<platform::Text> levelIDText;
  // Plays the weapon-won panel's closing on the trigger "close".
  platform::Handle<platform::Animator> ItemUIAnim;
  // Hidden while the box is up, shown when it closes.
  platform::Handle<platform::GameObject> BG;
  // One preview per bonus weapon, in the bonus menu's order.
  std::vector<platform::Handle<platform::GameObject>> bonusWeapons;
  // The camera the won weapon's preview is seen through; it draws while the weapon-won panel is up.
  platform::Handle<platform::GameObject> bonusCam;
  // The interface element of the weapon-won panel whose rectangle that camera draws into.
  platform::Handle<platform::GameObject> previewWindow;

  // True once the box has filled in this showing.
  static inline bool claim = false;

  // Starts the box for a won level.
  platform::Routine BonusActivate();
  // The claim button: grants and equips the offered weapon, then closes.
  void Claim();
  // x2's reward: another 20 points.
  void Getx2Bonus();
  // Stores where the next offer searches from and closes the panel.
  void CloseBonusUI();
  void ShowGetX2ButtonUI();
  void ShowGetX2Button(bool show);
  void ShowNoThanksButton(bool show);
  void ShowLooseItButton(bool show);
  void ShowClaimButton(bool show);
  void ShowOKButton(bool show);

  void BonusAdd(float points);
  void BonusSave();
  void BonusWeapon();

  // Every bonus weapon is owned, so the box has nothing left to offer. The bonus menu's flags decide, whatever their
  // count; without the menu, the stored text is compared with six owned flags.
  [[nodiscard]] static bool AllBonusWeaponsOwned(const platform::World& world);
  // The bonus weapon to offer from `searchStart` (the stored "BonusWeapon") among `count`: the first not owned from
  // there on, round to the start; the start itself when every one is owned.
  [[nodiscard]] static int OfferFrom(int searchStart, int count, const std::vector<int>& owned);

  static void ResetStatics() noexcept { claim = false; }
  static void Describe(platform::TypeBuilder<Bonus>& type);

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnDisabled() override;

 private:
  [[nodiscard]] platform::ModuleLog BonusLog() const;
  void ShowFill(float fill);
  void TapHaptic();
  platform::Routine X2();
  platform::Routine ClaimAndClose();
  platform::Routine SwapNoThanksForLoseIt();
  platform::Routine OfferClaim();
  void FollowWeaponPanel(bool boxActive);

  float t_ = 0.0f;
  float bonusNew_ = 0.0f;
  float bonusOld_ = 0.0f;
  // The stored fill, in percent, that the running addition started from.
  float storedPercent_ = 0.0f;
  float addCount_ = 0.0f;
  int bonusToSave_ = 0;
  bool start_ = false;
  // A claim has been granted in this showing: further presses while the panel closes grant nothing more.
  bool claimed_ = false;
};
