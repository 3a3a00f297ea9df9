#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "shop/ShopCarousel.h"

namespace platform {
class Text;
}

namespace Menu {

// The weapon shop: eleven weapons to browse, buy with coins and equip. The
// first is owned from the start. Equipping one stores its index as the level's
// weapon, so the next level is played with it.
class WeaponMenu final : public ShopCarousel {
 public:
  static constexpr int kWeaponCount = 11;
  // What a save that has never seen the shop starts with. It covers the first
  // ten weapons only (the list was that long when it was first saved); the
  // eleventh reads as not owned until a purchase writes all eleven.
  static constexpr const char* kInitialOwned = "1:0:0:0:0:0:0:0:0:0";

  // The weapon under the preview camera, 0 to 10.
  int currentWeapon = 0;
  // The weapon equipped in this shop.
  static inline int selectedWeapon = 0;
  // Price of each weapon, in coins.
  std::vector<int> weaponsCost{0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500};
  // The price caption: "$ " and the price.
  platform::Handle<platform::Text> weaponCost;

  // Equips the weapon under the camera when it is owned.
  void SelectItem();
  // Buys the weapon under the camera when the coins suffice, then equips what is owned.
  void BuyWeapon();
  void UpdateUI();
  void SaveData();

  [[nodiscard]] bool Owns(int weapon) const noexcept { return FlagOf(weaponsOwn_, weapon) == 1; }
  // The price of `weapon`; a weapon the price list leaves out is not for sale.
  [[nodiscard]] int PriceOf(int weapon) const noexcept;

  static void ResetStatics() noexcept { selectedWeapon = 0; }
  static void Describe(platform::TypeBuilder<WeaponMenu>& type);

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  void Browse(int step) override;

  // Owned flags: slots 0 to 10 are the weapons; the twelfth is spare room the save format has always had.
  std::vector<int> weaponsOwn_ = std::vector<int>(12, 0);
};

}  // namespace Menu
