#pragma once

#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "shop/ShopCarousel.h"

namespace platform {
class Text;
}

namespace Menu {

// The bonus weapons: six weapons that coins cannot buy, won one at a time from
// the bonus box and equipped here. The first is owned from the start.
//
// The weapon shop and this menu both store the equipped weapon as "useWeapon",
// an index into the level's weapon list. That list holds the shop's eleven
// weapons first and the bonus weapons after them, so bonus weapon i is stored
// as WeaponMenu::kWeaponCount + i: equipping either kind plays that very
// weapon in the next level, and neither menu mistakes the other's for its own.
class BonusMenu final : public ShopCarousel {
 public:
  // The bonus weapon under the preview camera; the bonus box sets it to the weapon it offers.
  int currentBonus = 0;
  // The bonus weapon equipped; -1 while the level plays a weapon of the shop.
  static inline int selectedBonus = 0;
  // The bonus weapon the next grant marks owned; set by the bonus box, moved on by each grant.
  int weaponToBuy = 0;
  // The status caption, on the buy button: "Equiped" or "Locked".
  platform::Handle<platform::Text> weaponCost;
  // How many bonus weapons there are.
  int bonusCount = 6;

  // Equips the bonus weapon under the camera when it is owned.
  void SelectItem();
  // The bonus box's grant: weaponToBuy becomes owned, and currentBonus is equipped.
  void BuyWeapon();
  void UpdateUI();
  void SaveData();

  [[nodiscard]] const std::vector<int>& getOwnArray() const noexcept { return weaponsOwn_; }
  [[nodiscard]] bool Owns(int bonus) const noexcept { return FlagOf(weaponsOwn_, bonus) == 1; }
  // The level weapon that bonus weapon `bonus` is.
  [[nodiscard]] static int LevelWeaponOf(int bonus) noexcept;
  // The owned-flags text a save starts with: the first owned, the rest not.
  [[nodiscard]] static std::string InitialOwned(int count);

  static void ResetStatics() noexcept { selectedBonus = 0; }
  static void Describe(platform::TypeBuilder<BonusMenu>& type);

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  void Browse(int step) override;
  // The owned flags as the store holds them, for the log.
  [[nodiscard]] std::string OwnedText() const;

  // The last index, bonusCount - 1.
  int _bonusCount = 5;
  std::vector<int> weaponsOwn_ = std::vector<int>(6, 1);
};

}  // namespace Menu
