/*
 * Plays the win screen as a state machine, one press at a time. Each stage looks at what the
 * interface shows and may queue a press with Click; Step then works that press through the input
 * before any stage looks again. Choose fixes the shelf, item and price that Browse and Buy go by.
 * Having nothing to buy, or no menu to browse, leads straight to closing the shop.
 */
#include "app/WinScreenTurn.h"

#include <climits>
#include <utility>

#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "shared/LevelShared.h"
#include "shared/StoreKeys.h"
#include "shop/Bonus.h"
#include "shop/BonusMenu.h"
#include "shop/MaskMenu.h"
#include "shop/WeaponMenu.h"
#include "ui/MainMenu.h"

namespace app {
namespace {

// Longer than the shop's pop (0.1 s) and its browse slide (0.25 s), and than the bonus box's claim closing (0.2 s).
constexpr double kSettleSeconds = 0.4;
// What one win or one x2 adds to the bonus box, and the fill that offers a weapon, in percent.
constexpr float kBonusStep = 20.0f;
constexpr float kFullBox = 100.0f;

}  // namespace

// Judged by whether some button now leads to the operation, so the turn follows the interface as
// it stands and keeps no model of it.
bool WinScreenTurn::Offered(const char* componentType, const char* operation) const {
  return ScriptClick::ButtonLeadingTo(world_, componentType, operation) != nullptr;
}

void WinScreenTurn::Click(std::string selector, double realTime) {
  ScriptEvent event;
  event.kind = ScriptEvent::Kind::Click;
  event.selector = std::move(selector);
  event.location = "bot";
  click_ = std::move(event);
  // The settling time counts from the queuing, not from the end of the press: queued at 10.0, the
  // next look comes at 10.4 or once the press is done, whichever is later.
  readyAt_ = realTime + kSettleSeconds;
}

WinScreenTurn::Progress WinScreenTurn::Step(platform::Input& input, double realTime) {
  // A pending press takes the whole step, and even the step that finishes it returns Busy, so no
  // stage acts in the same frame as a press.
  if (click_) {
    if (clicker_.Step(*click_, input, realTime) == ActionProgress::Done) click_.reset();
    return Progress::Busy;
  }
  if (realTime < readyAt_) return Progress::Busy;
  switch (stage_) {
    case Stage::BonusBox:
      AnswerBonusBox(realTime);
      break;
    case Stage::OpenShop:
      // Read before the shop opens, since a purchase would lower the amount.
      walletAfterWin_ = world_.Store().GetInt(store_key::kMoney, 0);
      Click("Level.GetWeaponUI", realTime);
      stage_ = Stage::Choose;
      break;
    case Stage::Choose:
      Choose(realTime);
      break;
    case Stage::Browse:
      Browse(realTime);
      break;
    case Stage::Buy:
      Buy();
      stage_ = Stage::CloseShop;
      break;
    case Stage::CloseShop:
      // The same button opens and closes the shop.
      Click("Level.GetWeaponUI", realTime);
      stage_ = Stage::Done;
      break;
    case Stage::Done:
      return Progress::Done;
  }
  return Progress::Busy;
}

// The box's buttons come up one after another on its own clock; the next-level button only once it has closed.
void WinScreenTurn::AnswerBonusBox(double realTime) {
  // The order of the tests matters: a weapon on offer is claimed before the box can be closed.
  // When no button is up yet nothing happens, and the stage stays to look again on the next step.
  if (Offered("Bonus", "Claim")) {
    if (const Menu::BonusMenu* menu = LevelShared::bonus_Menu.Get()) {
      notes_ += " claimed bonus weapon " + std::to_string(menu->weaponToBuy);
    }
    claimed_ = true;
    Click("Bonus.Claim", realTime);
  } else if (!watchedX2_ && X2WouldFillTheBox() && Offered("Bonus", "Getx2Bonus")) {
    // An ad is worth its seconds when its x2 wins a weapon. The ad's overlay is the automated player's to watch.
    watchedX2_ = true;
    notes_ += " x2";
    Click("Bonus.Getx2Bonus", realTime);
  } else if (!Bonus::claim && Offered("Bonus", "CloseBonusUI")) {
    Click("Bonus.CloseBonusUI", realTime);
  } else if (Offered("Level", "NextLevel")) {
    stage_ = Stage::OpenShop;
  }
}

bool WinScreenTurn::X2WouldFillTheBox() const {
  // A stored fill of 80 gives 80 + 20 = 100, which is enough; 60 gives only 80, and the ad is left
  // alone.
  return !Bonus::claim && world_.Store().GetFloat(store_key::kBonusFill, 0.0f) + kBonusStep >= kFullBox;
}

void WinScreenTurn::Choose(double realTime) {
  const int wallet = MainMenu::money;
  // INT_MAX stands for nothing found yet, and the first affordable item beats it.
  price_ = INT_MAX;
  if (const Menu::WeaponMenu* weapons = world_.FindFirst<Menu::WeaponMenu>(); weapons != nullptr && !claimed_) {
    for (int weapon = 0; weapon < Menu::WeaponMenu::kWeaponCount; ++weapon) {
      const int price = weapons->PriceOf(weapon);
      // The strict comparison keeps the first of equal prices. With a wallet of 100 and unowned
      // weapons at 120, 80, 50 and 50, the third is taken.
      if (!weapons->Owns(weapon) && price <= wallet && price < price_) {
        shelf_ = Shelf::Weapons;
        wanted_ = weapon;
        price_ = price;
      }
    }
  }
  // The masks compete against the best weapon price so far, so a mask must be strictly cheaper to
  // win; at a tie the weapon stays.
  if (const Menu::MaskMenu* masks = LevelShared::mask_Menu.Get()) {
    for (int mask = 0; mask < Menu::MaskMenu::kMaskCount; ++mask) {
      const int price = masks->PriceOf(mask);
      if (!masks->Owns(mask) && price <= wallet && price < price_) {
        shelf_ = Shelf::Masks;
        wanted_ = mask;
        price_ = price;
      }
    }
  }
  if (price_ == INT_MAX) {
    stage_ = Stage::CloseShop;
    return;
  }
  stage_ = Stage::Browse;
  // Only masks need a press to change shelf; for weapons Browse starts at once.
  if (shelf_ == Shelf::Masks) Click("SwitchButtons.ShowMaskMenu", realTime);
}

void WinScreenTurn::Browse(double realTime) {
  const int browsed = Browsed();
  if (browsed < 0) {
    stage_ = Stage::CloseShop;
  } else if (browsed != wanted_) {
    // The stage stays Browse, so each settled look moves one place to the right until the wanted
    // item is reached.
    Click(MenuType() + ".ToRightWeapon", realTime);
  } else {
    Click(MenuType() + ".BuyWeapon", realTime);
    stage_ = Stage::Buy;
  }
}

int WinScreenTurn::Browsed() const {
  if (shelf_ == Shelf::Weapons) {
    const Menu::WeaponMenu* weapons = world_.FindFirst<Menu::WeaponMenu>();
    return weapons != nullptr ? weapons->currentWeapon : -1;
  }
  return LevelShared::mask_Menu ? LevelShared::mask_Menu->currentMask : -1;
}

// Buys nothing itself: it runs after the BuyWeapon press has settled and notes the purchase only
// if the item is now owned.
void WinScreenTurn::Buy() {
  const bool owned = shelf_ == Shelf::Weapons
                         ? world_.FindFirst<Menu::WeaponMenu>() != nullptr && world_.FindFirst<Menu::WeaponMenu>()->Owns(wanted_)
                         : LevelShared::mask_Menu && LevelShared::mask_Menu->Owns(wanted_);
  if (owned) {
    notes_ += std::string(shelf_ == Shelf::Weapons ? " bought weapon " : " bought mask ") + std::to_string(wanted_) +
              " (" + std::to_string(price_) + ")";
  }
}

}  // namespace app
