/*
 * Sells masks for coins and puts on the one chosen, keeping the flags, the balance and the worn
 * mask in the store. Browsing only moves currentMask and refreshes the captions; selectedMask
 * follows when SelectItem finds the mask owned. BuyWeapon pays, saves and then hands over to
 * SelectItem, so bought and already owned masks are put on by the same code. Each of these paths
 * ends in UpdateUI, which reloads the balance from the store, so a payment has to be saved before
 * it.
 */
#include "shop/MaskMenu.h"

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
#include "ui/MainMenu.h"

namespace Menu {

void MaskMenu::Describe(platform::TypeBuilder<MaskMenu>& type) {
  type.Name("MaskMenu")
      .Field("selectedID", &MaskMenu::selectedID).Range(0, kMaskCount - 1)
      .Field("currentMask", &MaskMenu::currentMask).Range(0, kMaskCount - 1)
      .Field("particles", &MaskMenu::particles)
      .Field("weaponsCost", &MaskMenu::weaponsCost).Unit("coins")
      .Field("weaponCam", &MaskMenu::weaponCam)
      .Field("previewWindow", &MaskMenu::previewWindow)
      .Field("selector", &MaskMenu::selector)
      .Field("selectButton", &MaskMenu::selectButton)
      .Field("maskCost", &MaskMenu::maskCost)
      .Field("buyButton", &MaskMenu::buyButton)
      .Operation("ToRightWeapon", &MaskMenu::ToRightWeapon)
      .Operation("ToLeftWeapon", &MaskMenu::ToLeftWeapon)
      .Operation("SelectItem", &MaskMenu::SelectItem)
      .Operation("BuyWeapon", &MaskMenu::BuyWeapon);
}

void MaskMenu::OnCreated() {
  ShopCarousel::OnCreated();
  LevelShared::mask_Menu = this;
  platform::KeyValueStore& store = GetWorld().Store();
  selectedMask = currentMask = StoredIndex(store_key::kShopMask, kMaskCount);
  // Read before the first frame, where SelectItem stores 1 under the same key.
  selectorBool_ = store.GetInt(store_key::kMaskWorn, 0);
  OwnedFlags::Read(store, GetWorld().GetLog(), store_key::kOwnedMasks, kInitialOwned, weaponsOwn_);
}

void MaskMenu::OnFirstFrame() {
  SetShown(selector, selectorBool_ != 0);
  // Puts the stored mask on again if it is owned. OnCreated leaves selectedID alone, so this call
  // is what brings the stored choice to it.
  SelectItem();
  SlideTo(selector, currentMask, kBrowseSeconds);
  SlideCamera(currentMask, kBrowseSeconds);
  UpdateUI();
}

// A mask missing from weaponsCost is priced at INT_MAX, which puts it out of reach of a normal
// balance.
int MaskMenu::PriceOf(int mask) const noexcept { return PriceIn(weaponsCost, mask); }

void MaskMenu::UpdateUI() {
  if (Owns(currentMask) && currentMask == selectedMask) {
    if (maskCost) maskCost->text = "Equiped";
    SetShown(buyButton, true);
  } else if (Owns(currentMask)) {
    SetShown(buyButton, false);
    SetShown(selectButton, true);
  } else {
    if (maskCost) maskCost->text = "$ " + std::to_string(PriceOf(currentMask));
    SetShown(buyButton, true);
    SetShown(selectButton, false);
  }
  MainMenu::money = GetWorld().Store().GetInt(store_key::kMoney, 0);
}

void MaskMenu::Browse(int step) {
  BrowseStep(currentMask, step, kMaskCount);
  UpdateUI();
}

void MaskMenu::SelectItem() {
  TapHaptic();
  if (Owns(currentMask)) {
    platform::KeyValueStore& store = GetWorld().Store();
    // Both keys take the same index; this menu reads back only kShopMask, when it is created.
    store.SetInt(store_key::kShopMask, currentMask);
    store.SetInt(store_key::kMask, currentMask);
    store.SetInt(store_key::kMaskWorn, 1);
    selectedMask = selectedID = currentMask;
    SetShown(selector, true);
    SlideTo(selector, selectedMask, kSelectorSeconds);
  }
  UpdateUI();
}

// The buy button also carries the equipped mask's "Equiped" caption, so it can be pressed on a mask already owned:
// that press equips and charges nothing.
void MaskMenu::BuyWeapon() {
  const int price = PriceOf(currentMask);
  // With 160 coins, mask 3 at 150 leaves 10 and becomes owned. With 40 coins against a price of 50
  // nothing is charged, and SelectItem below merely refreshes the buttons.
  if (!Owns(currentMask) && MainMenu::money >= price) {
    MainMenu::money -= price;
    weaponsOwn_[static_cast<std::size_t>(currentMask)] = 1;
    // Must come before SelectItem: its UpdateUI reads the balance back from the store, and an
    // unsaved payment would be undone in memory.
    SaveData();
    // Tested before SelectItem makes the two indices equal, after which the effect would not play.
    if (particles && currentMask != selectedMask) particles->Play();
  }
  SelectItem();
}

void MaskMenu::SaveData() {
  platform::KeyValueStore& store = GetWorld().Store();
  OwnedFlags::Write(store, store_key::kOwnedMasks, weaponsOwn_, kMaskCount);
  store.SetInt(store_key::kMoney, MainMenu::money);
}

}  // namespace Menu
