/*
 * Runs the weapon shop as a carousel with an index being browsed, an equipped index and a list of
 * owned flags, loaded from the store in OnCreated. Browsing changes the first index and refreshes
 * the buttons and the price. Buying takes the coins, sets the flag, saves, and goes on to
 * SelectItem, which equips a weapon only if it is owned. Coins live in the shared MainMenu::money,
 * which UpdateUI reloads from the store, so a purchase has to be saved before the next refresh.
 */
#include "shop/WeaponMenu.h"

#include <cstddef>
#include <string>

#include "flow/OwnedFlags.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "shared/LevelShared.h"
#include "shared/StoreKeys.h"
#include "shop/BonusMenu.h"
#include "ui/MainMenu.h"

namespace Menu {

void WeaponMenu::Describe(platform::TypeBuilder<WeaponMenu>& type) {
  type.Name("WeaponMenu")
      .Field("currentWeapon", &WeaponMenu::currentWeapon).Range(0, kWeaponCount - 1)
      .Field("particles", &WeaponMenu::particles)
      .Field("weaponsCost", &WeaponMenu::weaponsCost).Unit("coins")
      .Field("weaponCam", &WeaponMenu::weaponCam)
      .Field("previewWindow", &WeaponMenu::previewWindow)
      .Field("selector", &WeaponMenu::selector)
      .Field("selectButton", &WeaponMenu::selectButton)
      .Field("weaponCost", &WeaponMenu::weaponCost)
      .Field("buyButton", &WeaponMenu::buyButton)
      .Operation("ToRightWeapon", &WeaponMenu::ToRightWeapon)
      .Operation("ToLeftWeapon", &WeaponMenu::ToLeftWeapon)
      .Operation("SelectItem", &WeaponMenu::SelectItem)
      .Operation("BuyWeapon", &WeaponMenu::BuyWeapon);
}

void WeaponMenu::OnCreated() {
  ShopCarousel::OnCreated();
  platform::KeyValueStore& store = GetWorld().Store();
  // Both indices start at this shop's own last choice. It has a key apart from kWeapon, the weapon
  // the level equips, since a bonus weapon can replace that one.
  selectedWeapon = currentWeapon = StoredIndex(store_key::kShopWeapon, kWeaponCount);
  OwnedFlags::Read(store, GetWorld().GetLog(), store_key::kOwnedWeapons, kInitialOwned, weaponsOwn_);
}

// The selector marks this shop's weapon only while it is the one the level equips, not after a bonus weapon replaced it.
void WeaponMenu::OnFirstFrame() {
  Selector(GetWorld().Store().GetInt(store_key::kWeapon, 0) == selectedWeapon);
  SlideTo(selector, currentWeapon, kBrowseSeconds);
  SlideCamera(currentWeapon, kBrowseSeconds);
  UpdateUI();
}

int WeaponMenu::PriceOf(int weapon) const noexcept { return PriceIn(weaponsCost, weapon); }

void WeaponMenu::UpdateUI() {
  if (Owns(currentWeapon)) {
    SetShown(buyButton, false);
    SetShown(selectButton, true);
  } else {
    SetShown(buyButton, true);
  }
  // The stored amount wins over the one in memory: a change to money that was not saved is lost
  // here.
  MainMenu::money = GetWorld().Store().GetInt(store_key::kMoney, 0);
  if (weaponCost) weaponCost->text = "$ " + std::to_string(PriceOf(currentWeapon));
}

void WeaponMenu::Browse(int step) {
  BrowseStep(currentWeapon, step, kWeaponCount);
  UpdateUI();
}

void WeaponMenu::SelectItem() {
  TapHaptic();
  // BuyWeapon comes here even when the coins fell short, so this test is what keeps an unpaid
  // weapon from being equipped.
  if (!Owns(currentWeapon)) return;
  platform::KeyValueStore& store = GetWorld().Store();
  store.SetInt(store_key::kWeapon, currentWeapon);
  store.SetInt(store_key::kShopWeapon, currentWeapon);
  selectedWeapon = currentWeapon;
  Selector(true);
  SlideTo(selector, selectedWeapon, kSelectorSeconds);
  // The bonus menu's mark goes off because the level now equips a weapon from this shop.
  if (LevelShared::bonus_Menu) LevelShared::bonus_Menu->Selector(false);
}

void WeaponMenu::BuyWeapon() {
  TapHaptic();
  // The buy button hides on an owned weapon; were it pressed there all the same, the weapon is not paid for twice.
  const int price = PriceOf(currentWeapon);
  // With 120 coins and the default prices, weapon 2 costs 100 and leaves 20, while weapon 3 costs
  // 150, fails the test and changes nothing.
  if (!Owns(currentWeapon) && MainMenu::money >= price) {
    MainMenu::money -= price;
    weaponsOwn_[static_cast<std::size_t>(currentWeapon)] = 1;
    // Must come before UpdateUI, which reads the money back from the store: in the other order the
    // 20 coins left would turn into 120 again.
    SaveData();
    UpdateUI();
    if (particles) particles->Play();
  }
  SelectItem();
}

void WeaponMenu::SaveData() {
  platform::KeyValueStore& store = GetWorld().Store();
  OwnedFlags::Write(store, store_key::kOwnedWeapons, weaponsOwn_, kWeaponCount);
  store.SetInt(store_key::kMoney, MainMenu::money);
}

}  // namespace Menu
