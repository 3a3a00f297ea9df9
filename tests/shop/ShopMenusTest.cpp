// The three shop menus of the shipped level, pressed where a player presses
// them: browsing wraps, buying spends the coins and equips, and each store key
// holds what the next level and the next shop read.

#include <string>

#include <gtest/gtest.h>

#include "shop/BonusMenu.h"
#include "shop/MaskMenu.h"
#include "shop/ShopLevelTest.h"
#include "shop/WeaponMenu.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "ui/MainMenu.h"

namespace {

// Presses the weapon, mask and bonus menus of level 1 and checks each result both on the screen
// and in the store. A test fills the store before the level is made, opens the shop after a win,
// presses elements by their paths and reads the keys back. Ownership is stored as a list such as
// 1:0:0:0, with a 1 for each item owned, while other keys hold the index of the item chosen. The
// last test goes the other way and checks what a level makes of those keys.
constexpr const char* kWeapons = "Shop panel/Shop switch/Container/Weapon menu/Container/";
constexpr const char* kMasks = "Shop panel/Mask menu/Container/";
constexpr const char* kBonus = "Shop panel/Bonus menu/Container/";

std::string In(const char* menu, const char* element) { return std::string(menu) + element; }

class ShopMenusTest : public shoptest::ShopLevelTest {
 protected:
  // The camera moves one unit to the left for each weapon, so weapon 10 is seen from x = -10.
  [[nodiscard]] float CameraX(const std::string& camera) const {
    return world_.Find("Level/Shop previews/" + camera)->GetTransform().LocalPosition().x;
  }
};

TEST_F(ShopMenusTest, FromAnEmptyStoreTheFirstOfEachIsOwnedAndTheMaskIsPutOnAtTheFirstLevel) {
  PlayLevelOne();
  EXPECT_EQ(Stored("ownMask"), "1:0:0:0");
  EXPECT_EQ(Stored("ownBonus"), "1:0:0:0:0:0");
  EXPECT_EQ(Stored("maskSelector"), "1") << "the mask shop puts its mask on before the first frame";
  EXPECT_EQ(Stored("useMask"), "0");
  // Stored gives "none" only for a key that was never written, so this differs from a stored 0.
  EXPECT_EQ(Stored("own"), "none") << "the weapon shop is made the first time the shop opens";
  EXPECT_FALSE(Drawing("Mask row/Mask camera")) << "a closed shop draws no preview";
  EXPECT_FALSE(Drawing("Weapon row/Weapon camera"));
}

TEST_F(ShopMenusTest, TheWeaponRowWrapsAtBothEndsAndItsCameraFollows) {
  OpenShopAfterAWin();
  // The list starts with ten entries though the row holds eleven weapons; the first purchase
  // writes it out with eleven.
  EXPECT_EQ(Stored("own"), "1:0:0:0:0:0:0:0:0:0");
  const Menu::WeaponMenu& shop = *world_.FindFirst<Menu::WeaponMenu>();
  EXPECT_EQ(shop.weaponCost->text, "$ 0") << "the first weapon's price, owned or not";
  EXPECT_FALSE(Shown(In(kWeapons, "Buy button"))) << "an owned weapon is equipped, not bought";
  EXPECT_TRUE(Drawing("Weapon row/Weapon camera"));

  Press(In(kWeapons, "Left arrow"));
  EXPECT_EQ(shop.currentWeapon, 10);
  EXPECT_FLOAT_EQ(CameraX("Weapon row/Weapon camera"), -10.0f);
  EXPECT_EQ(Caption(In(kWeapons, "Buy button/Price")), "$ 500");
  Press(In(kWeapons, "Right arrow"));
  EXPECT_EQ(shop.currentWeapon, 0);
  EXPECT_FLOAT_EQ(CameraX("Weapon row/Weapon camera"), 0.0f);
}

// One purchase: the coins held before it, then the ownership list, coins and equipped weapon
// expected after it.
struct PurchaseCase {
  const char* name;
  int coins;
  const char* ownedAfter;
  int coinsAfter;
  const char* equippedAfter;
};

class WeaponPurchaseTest : public ShopMenusTest, public testing::WithParamInterface<PurchaseCase> {};

TEST_P(WeaponPurchaseTest, BuyingTheFourthWeaponTakesItsPriceAndEquipsIt) {
  const PurchaseCase& purchase = GetParam();
  Store().SetInt("money", purchase.coins);
  OpenShopAfterAWin();
  // The win paid level 1's reward; the purchase is judged on the coins before it.
  Store().SetInt("money", purchase.coins);
  // The row starts at weapon 0, so three steps reach index 3, the fourth weapon.
  for (int step = 0; step < 3; ++step) Press(In(kWeapons, "Right arrow"));
  Press(In(kWeapons, "Buy button"));

  EXPECT_EQ(Stored("own"), purchase.ownedAfter);
  EXPECT_EQ(Stored("money"), std::to_string(purchase.coinsAfter));
  // useWeapon is an index into the level's whole weapon list and weapon one into the shop's own
  // row. They agree here because the shop's weapons come first in the level's list.
  EXPECT_EQ(Stored("useWeapon"), purchase.equippedAfter);
  EXPECT_EQ(Stored("weapon"), purchase.equippedAfter);
}

// The two cases lie on either side of the price of 150: exactly enough leaves 0 coins, and one
// coin less changes nothing, so no equipped weapon is ever written.
INSTANTIATE_TEST_SUITE_P(Coins, WeaponPurchaseTest,
                         testing::Values(PurchaseCase{"Enough", 150, "1:0:0:1:0:0:0:0:0:0:0", 0, "3"},
                                         PurchaseCase{"OneShort", 149, "1:0:0:0:0:0:0:0:0:0", 149, "none"}),
                         [](const testing::TestParamInfo<PurchaseCase>& purchaseCase) { return std::string(purchaseCase.param.name); });

TEST_F(ShopMenusTest, EquippingAShopWeaponTakesTheBonusMarkerAwayAndABonusWeaponTakesTheShopsAway) {
  Store().SetInt("money", 50);
  // Bonus weapons 0 and 1 are owned and the rest are not, so one step right reaches a weapon that
  // can be equipped and the next step a locked one.
  Store().SetString("ownBonus", "1:1:0:0:0:0");
  OpenShopAfterAWin();
  Store().SetInt("money", 50);
  Press(In(kWeapons, "Right arrow"));
  Press(In(kWeapons, "Buy button"));
  EXPECT_EQ(Stored("useWeapon"), "1");
  EXPECT_FALSE(Level::bonus_Menu->selector->ActiveSelf());

  Press("Shop panel/Shop switch/Container/Bonus tab");
  Press(In(kBonus, "Right arrow"));
  Press(In(kBonus, "Select button"));
  EXPECT_EQ(Stored("useWeapon"), "12") << "bonus weapon 1 follows the shop's eleven in the level's list";
  EXPECT_EQ(Stored("weapon"), "1") << "the weapon shop's own choice is kept";
  EXPECT_EQ(Caption(In(kBonus, "Buy button/Status")), "Equiped");
  EXPECT_FALSE(world_.FindFirst<Menu::WeaponMenu>()->selector->ActiveSelf());
  EXPECT_TRUE(Level::bonus_Menu->selector->ActiveSelf());
  Press(In(kBonus, "Right arrow"));
  EXPECT_EQ(Caption(In(kBonus, "Buy button/Status")), "Locked");
  Press(In(kBonus, "Select button"));
  EXPECT_EQ(Stored("useWeapon"), "12") << "a locked bonus weapon cannot be equipped";
}

TEST_F(ShopMenusTest, BuyingTheSecondMaskPutsItOnThePreviewModelAndOnlyIt) {
  Store().SetInt("money", 60);
  OpenShopAfterAWin();
  Store().SetInt("money", 60);
  // The first mask is already on, put there when the level started, so the purchase has to take it
  // off again.
  EXPECT_EQ(Caption(In(kMasks, "Buy button/Status")), "Equiped");
  Press(In(kMasks, "Right arrow"));
  EXPECT_EQ(Caption(In(kMasks, "Buy button/Status")), "$ 50");
  Press(In(kMasks, "Buy button"));

  // The mask costs 50 of the 60 coins.
  EXPECT_EQ(Stored("money"), "10");
  EXPECT_EQ(Stored("ownMask"), "1:1:0:0");
  EXPECT_EQ(Stored("mask"), "1");
  EXPECT_EQ(Stored("useMask"), "1");
  EXPECT_EQ(Stored("maskSelector"), "1");
  EXPECT_EQ(Caption(In(kMasks, "Buy button/Status")), "Equiped");
  Seconds(0.1);
  const std::string model = "Level/Shop previews/Mask row/Mask camera/Mannequin/Mannequin masks/";
  EXPECT_NE(world_.Find(model + "Mask hero"), nullptr) << "the model wears the mask just bought";
  EXPECT_EQ(world_.Find(model + "Mask bandit"), nullptr) << "and no other";

  Press(In(kMasks, "Buy button"));
  EXPECT_EQ(Stored("money"), "10") << "the equipped mask's buy button charges nothing again";
}

// The level's weapon list holds every weapon a player can equip: the shop's eleven, then the six bonus weapons.
TEST_F(ShopMenusTest, TheNextLevelPlaysTheEquippedWeaponItsCrossHairAndItsBullet) {
  // Index 14 is bonus weapon 3, after the shop's eleven. The store does not list it as owned, so
  // the level goes by the equipped index alone.
  Store().SetInt("useWeapon", 14);
  // With maskSelector at 1 the level puts on the mask that useMask names, here the last of the
  // four.
  Store().SetInt("maskSelector", 1);
  Store().SetInt("useMask", 3);
  Level& level = PlayLevelOne();
  ASSERT_EQ(level.weapons.size(), 17u);
  // Weapons, crosshairs and bullet templates share one index, so the three lists must keep the
  // same order. Exactly one weapon and one crosshair may be on.
  for (std::size_t weapon = 0; weapon < level.weapons.size(); ++weapon) {
    EXPECT_EQ(level.weapons[weapon]->ActiveSelf(), weapon == 14) << weapon;
    EXPECT_EQ(level.crossHair[weapon]->GetGameObject().ActiveSelf(), weapon == 14) << weapon;
  }
  // Compares the objects themselves, so a different template with equal settings would not pass.
  EXPECT_EQ(level.bulletTemplate.Get(), level.bulletTemplates[14].Get());
  ASSERT_EQ(level.masks.size(), 4u);
  EXPECT_TRUE(level.masks[3]->ActiveSelf());
  EXPECT_FALSE(level.masks[0]->ActiveSelf());
}

}  // namespace
