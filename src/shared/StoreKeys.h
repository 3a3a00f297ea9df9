#pragma once

#include <string_view>

// The keys of everything the game keeps in the store. Saves on players' phones
// hold these names: a key never changes once shipped.
namespace store_key {
// The coin balance.
inline constexpr std::string_view kMoney = "money";
// The level number the player is on, and the scene a replay past the last authored level plays.
inline constexpr std::string_view kLevelNumber = "levelN";
inline constexpr std::string_view kRandomScene = "levelNRand";
// Levels started, over the whole life of the save.
inline constexpr std::string_view kLevelTotalCounter = "levelTotalCounter";
// The weapon and mask equipped, and whether a mask is worn at all.
inline constexpr std::string_view kWeapon = "useWeapon";
inline constexpr std::string_view kMask = "useMask";
inline constexpr std::string_view kMaskWorn = "maskSelector";
// The weapon shop's own equipped weapon and the mask shop's own equipped mask:
// where each shop starts browsing.
inline constexpr std::string_view kShopWeapon = "weapon";
inline constexpr std::string_view kShopMask = "mask";
// Owned flags of the weapon shop, the mask shop and the bonus weapons, each an
// owned-flags text such as "1:0:0:0".
inline constexpr std::string_view kOwnedWeapons = "own";
inline constexpr std::string_view kOwnedMasks = "ownMask";
inline constexpr std::string_view kOwnedBonusWeapons = "ownBonus";
// The bonus box's fill in percent (a float), and where it looks for the next
// bonus weapon to offer.
inline constexpr std::string_view kBonusFill = "bonus";
inline constexpr std::string_view kBonusSearchStart = "BonusWeapon";
// Vibration on (1) or off (0).
inline constexpr std::string_view kVibration = "Vibro";
// The comfort switches, each on (1) or off (0): no shake, lens splats or
// flashes; and markers that tell targets from civilians by shape too.
inline constexpr std::string_view kReducedMotion = "ReducedMotion";
inline constexpr std::string_view kColorBlindMarkers = "ColorBlindMarkers";
// Sound on (1) or off (0).
inline constexpr std::string_view kSound = "Sound";
// The analytics counters.
inline constexpr std::string_view kAnalyticsIncrementalNumber = "Analytics_LevelIncrementalNumber";
inline constexpr std::string_view kAnalyticsTotalStartCounter = "Analytics_TotalLevelStartCounter";
inline constexpr std::string_view kAnalyticsPreviousNumber = "Analytics_LevelPreviousNumber";
}  // namespace store_key
