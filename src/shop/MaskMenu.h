#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "shop/ShopCarousel.h"

namespace platform {
class Text;
}

namespace Menu {

// The mask shop: four masks for the player, bought with coins. The first is
// owned from the start and put on before the first frame of every level scene,
// so from the first level on a mask is always worn.
class MaskMenu final : public ShopCarousel {
 public:
  static constexpr int kMaskCount = 4;
  static constexpr const char* kInitialOwned = "1:0:0:0";

  // The mask equipped, read each frame by the mask preview.
  int selectedID = 0;
  // The mask under the preview camera, 0 to 3.
  int currentMask = 0;
  static inline int selectedMask = 0;
  // Price of each mask, in coins.
  std::vector<int> weaponsCost{50, 50, 100, 150};
  // The price or status caption, on the buy button: "$ " and the price, or "Equiped".
  platform::Handle<platform::Text> maskCost;

  // Equips the mask under the camera when it is owned; refreshes either way.
  void SelectItem();
  void BuyWeapon();
  void UpdateUI();
  void SaveData();

  [[nodiscard]] bool Owns(int mask) const noexcept { return FlagOf(weaponsOwn_, mask) == 1; }
  [[nodiscard]] int PriceOf(int mask) const noexcept;

  static void ResetStatics() noexcept { selectedMask = 0; }
  static void Describe(platform::TypeBuilder<MaskMenu>& type);

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  void Browse(int step) override;

  // "maskSelector" as it was when the menu was made: 0 until a mask has ever been put on.
  int selectorBool_ = 0;
  std::vector<int> weaponsOwn_{1, 0, 0, 0};
};

}  // namespace Menu
