/*
 * Keeps which bonus weapons are owned and which one is equipped, and shows that on the shop's
 * buttons. OnCreated loads both from the store, browsing moves currentBonus and refreshes the
 * buttons, and SelectItem stores an owned choice. A grant through BuyWeapon takes the same path:
 * it sets the flag, saves, then calls SelectItem, which equips nothing whose flag is unset. The
 * equipped weapon's store key is shared with WeaponMenu, so equipping here also hides that menu's
 * selector.
 */
#include "shop/BonusMenu.h"

#include <cstddef>

#include "flow/OwnedFlags.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/log/ModuleLog.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "shared/LevelShared.h"
#include "shared/StoreKeys.h"
#include "shop/WeaponMenu.h"
#include "ui/MainMenu.h"

namespace Menu {

void BonusMenu::Describe(platform::TypeBuilder<BonusMenu>& type) {
  type.Name("BonusMenu")
      .Field("currentBonus", &BonusMenu::currentBonus).Range(0, 63)
      .Field("weaponToBuy", &BonusMenu::weaponToBuy).Range(0, 63)
      .Field("weaponCam", &BonusMenu::weaponCam)
      .Field("previewWindow", &BonusMenu::previewWindow)
      .Field("selector", &BonusMenu::selector)
      .Field("selectButton", &BonusMenu::selectButton)
      .Field("weaponCost", &BonusMenu::weaponCost)
      .Field("buyButton", &BonusMenu::buyButton)
      .Field("bonusCount", &BonusMenu::bonusCount).Range(1, 64)
      .Operation("ToRightWeapon", &BonusMenu::ToRightWeapon)
      .Operation("ToLeftWeapon", &BonusMenu::ToLeftWeapon)
      .Operation("SelectItem", &BonusMenu::SelectItem);
}

int BonusMenu::LevelWeaponOf(int bonus) noexcept { return WeaponMenu::kWeaponCount + bonus; }

std::string BonusMenu::InitialOwned(int count) {
  // The first flag is written outside the loop, so a count of 3 gives "1:0:0" and a count of 1 or
  // less still gives "1".
  std::string text = "1";
  for (int bonus = 1; bonus < count; ++bonus) text += ":0";
  return text;
}

void BonusMenu::OnCreated() {
  ShopCarousel::OnCreated();
  LevelShared::bonus_Menu = this;
  _bonusCount = bonusCount - 1;
  // bonusCount can be set in the scene, so the flags are resized to it before Read is handed them.
  weaponsOwn_.assign(static_cast<std::size_t>(bonusCount), 1);
  platform::KeyValueStore& store = GetWorld().Store();
  // With eleven shop weapons, a stored 13 is bonus weapon 2; a stored 4 gives -7, which leaves no
  // bonus weapon equipped and the camera on 0.
  const int equipped = store.GetInt(store_key::kWeapon, 0) - WeaponMenu::kWeaponCount;
  const bool bonusEquipped = equipped >= 0 && equipped < bonusCount;
  selectedBonus = bonusEquipped ? equipped : -1;
  currentBonus = bonusEquipped ? equipped : 0;
  OwnedFlags::Read(store, GetWorld().GetLog(), store_key::kOwnedBonusWeapons, InitialOwned(bonusCount), weaponsOwn_);
}

void BonusMenu::OnFirstFrame() {
  Selector(selectedBonus >= 0);
  SlideTo(selector, currentBonus, kBrowseSeconds);
  SlideCamera(currentBonus, kBrowseSeconds);
  // Comes after Selector, which hides the equip button when no bonus weapon is equipped; an owned
  // weapon under the camera needs that button back.
  UpdateUI();
}

void BonusMenu::UpdateUI() {
  if (Owns(currentBonus) && currentBonus == selectedBonus) {
    if (weaponCost) weaponCost->text = "Equiped";
    SetShown(buyButton, true);
    SetShown(selectButton, true);
  } else if (Owns(currentBonus)) {
    // The caption sits on the buy button, so hiding the button makes a new text needless here.
    SetShown(buyButton, false);
    SetShown(selectButton, true);
  } else {
    if (weaponCost) weaponCost->text = "Locked";
    SetShown(buyButton, true);
  }
  // Replaces the balance in memory with the stored one, so a change not yet stored is lost here.
  MainMenu::money = GetWorld().Store().GetInt(store_key::kMoney, 0);
}

void BonusMenu::Browse(int step) {
  BrowseStep(currentBonus, step, bonusCount);
  UpdateUI();
}

void BonusMenu::SelectItem() {
  TapHaptic();
  if (Owns(currentBonus)) {
    GetWorld().Store().SetInt(store_key::kWeapon, LevelWeaponOf(currentBonus));
    selectedBonus = currentBonus;
    Selector(true);
    SlideTo(selector, selectedBonus, kSelectorSeconds);
    SlideCamera(currentBonus, kBrowseSeconds);
    if (auto* shop = GetWorld().FindFirst<WeaponMenu>()) shop->Selector(false);
    UpdateUI();
  }
  ShopLog().Info("bonus weapons owned: {}", OwnedText());
}

void BonusMenu::BuyWeapon() {
  if (weaponToBuy >= 0 && weaponToBuy < bonusCount) weaponsOwn_[static_cast<std::size_t>(weaponToBuy)] = 1;
  // Moves on before SaveData, which stores this value as the next search start. With six weapons 4
  // goes to 5 and 5 goes to 1, passing over 0, the weapon owned from the start.
  weaponToBuy = weaponToBuy < _bonusCount ? weaponToBuy + 1 : 1;
  SaveData();
  SelectItem();
}

void BonusMenu::SaveData() {
  platform::KeyValueStore& store = GetWorld().Store();
  OwnedFlags::Write(store, store_key::kOwnedBonusWeapons, weaponsOwn_, bonusCount);
  store.SetInt(store_key::kBonusSearchStart, weaponToBuy);
}

std::string BonusMenu::OwnedText() const { return OwnedFlags::Text(weaponsOwn_, bonusCount); }

}  // namespace Menu
