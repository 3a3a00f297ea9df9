#include "shared/StoreKeys.h"

#include <string_view>

#include <gtest/gtest.h>

namespace {

// Saves already on players' phones hold these names; the rest of the suite
// reads the keys through their names, so this is where a rename shows.
TEST(StoreKeysTest, KeepTheNamesSavesHold) {
  const std::pair<std::string_view, std::string_view> keys[] = {
      {store_key::kMoney, "money"},
      {store_key::kLevelNumber, "levelN"},
      {store_key::kRandomScene, "levelNRand"},
      {store_key::kLevelTotalCounter, "levelTotalCounter"},
      {store_key::kWeapon, "useWeapon"},
      {store_key::kMask, "useMask"},
      {store_key::kMaskWorn, "maskSelector"},
      {store_key::kShopWeapon, "weapon"},
      {store_key::kShopMask, "mask"},
      {store_key::kOwnedWeapons, "own"},
      {store_key::kOwnedMasks, "ownMask"},
      {store_key::kOwnedBonusWeapons, "ownBonus"},
      {store_key::kBonusFill, "bonus"},
      {store_key::kBonusSearchStart, "BonusWeapon"},
      {store_key::kVibration, "Vibro"},
      {store_key::kReducedMotion, "ReducedMotion"},
      {store_key::kColorBlindMarkers, "ColorBlindMarkers"},
      {store_key::kSound, "Sound"},
      {store_key::kAnalyticsIncrementalNumber, "Analytics_LevelIncrementalNumber"},
      {store_key::kAnalyticsTotalStartCounter, "Analytics_TotalLevelStartCounter"},
      {store_key::kAnalyticsPreviousNumber, "Analytics_LevelPreviousNumber"},
  };
  for (const auto& [name, saved] : keys) EXPECT_EQ(name, saved);
}

}  // namespace
