#pragma once

#include <string_view>

// The game's sounds, each synthesised from its file sounds/<name>.json.
namespace sound {
// The shot of each weapon family; the level's weapon list names one per weapon.
inline constexpr std::string_view kShotRifle = "shot_rifle";
// A bullet's arrival in a body, and on anything else.
inline constexpr std::string_view kHitBody = "hit_body";
inline constexpr std::string_view kHitSurface = "hit_surface";
inline constexpr std::string_view kBarrelBlast = "barrel_blast";
// A hanging load let go.
inline constexpr std::string_view kLoadFall = "load_fall";
// One coin reaching the counter; a burst plays it higher coin by coin.
inline constexpr std::string_view kCoin = "coin";
// Each step of the shot timer's filling ring.
inline constexpr std::string_view kShotTick = "shot_tick";
inline constexpr std::string_view kZoomIn = "zoom_in";
inline constexpr std::string_view kZoomOut = "zoom_out";
// Every button's press.
inline constexpr std::string_view kClick = "click";
inline constexpr std::string_view kWinFanfare = "win_fanfare";
inline constexpr std::string_view kLoseSting = "lose_sting";
// The bonus box's bar filling, and a bonus weapon claimed.
inline constexpr std::string_view kBonusFill = "bonus_fill";
inline constexpr std::string_view kBonusClaim = "bonus_claim";
}  // namespace sound
