#pragma once

#include <string_view>

#include "platform/core/Color.h"
#include "platform/physics/LayerMask.h"
#include "shared/ChildPath.h"

// What every level scene, prefab and template is built to, and what the game,
// the automated player, the asset check and the tests look for: one name each.

// Tags of colliders and volumes.
namespace tag {
// A target's hit zone.
inline constexpr std::string_view kTarget = "Char";
// A civilian's hit zone: a shot there loses the level.
inline constexpr std::string_view kCivilian = "Victim";
// A zoom volume around a target: the scope rests on it; shots fly through.
inline constexpr std::string_view kZoom = "Zoom";
// A hanging load's release point, and the falling load itself.
inline constexpr std::string_view kLoad = "Trigger";
// A prop that bursts into coins when shot.
inline constexpr std::string_view kMoney = "Money";
// An explosive barrel's shootable body.
inline constexpr std::string_view kBarrel = "Color";
// A barrel's blast volume.
inline constexpr std::string_view kBlast = "Bomb";
}  // namespace tag

namespace sky {
// What the level template's camera clears to, and the sky the win backdrop is
// painted under. A level that brings a sky of its own (a dusk, a night) takes
// it away with its place when the win rebuilds the view.
inline constexpr platform::Color kDay{0.6f, 0.81f, 0.95f, 1.0f};
}  // namespace sky

namespace layer {
// Zoom volumes sit on this layer, so that a shot flies through them.
inline constexpr int kZoom = 9;
// People's hit zones sit on this layer, which the scope looks through: it
// rests only on the zoom volume hugging a target's body, and a civilian who
// walks in front of one takes the shot.
inline constexpr int kHitZone = platform::kIgnoreRaycastLayer;
}  // namespace layer

// Objects found by name.
namespace object_name {
// A target's head zone: a kill there is a head shot.
inline constexpr std::string_view kHeadZone = "Hypercasual_char_Head";
// The holder of a level's characters, carried onto the win screen's backdrop.
inline constexpr std::string_view kCharacters = "CharHolder_Parant";
// The visible part of each shop menu and of the shop itself, a child found by name.
inline constexpr std::string_view kShopContainer = "Container";
}  // namespace object_name

// Animation states and triggers of the characters' state machines.
namespace animation {
inline constexpr std::string_view kDie = "Die";
inline constexpr std::string_view kWin = "Win";
inline constexpr std::string_view kIdle = "Idle";
// Closes the bonus box's weapon panel.
inline constexpr std::string_view kCloseBonusPanel = "close";
}  // namespace animation

namespace material {
// What a blast leaves of a character or a plain prop: charred dark, with a last glow of red.
inline constexpr std::string_view kBlood = "red";
}  // namespace material

// Places found by child index.
namespace child {
// Under the level camera.
inline constexpr ChildPath kFadePlane{"the circle-fade plane", {0}};
// Under a target icon of the HUD.
inline constexpr ChildPath kKillMark{"the kill mark shown when that target dies", {2}};
// Under the win screen's next-level button group.
inline constexpr ChildPath kShopButtonIcon{"the shop button's icon", {1, 0, 0}};
// Under a shootable prop's root (a money prop, an explosive barrel): its
// broken form, shown when shot, and its intact form, which holds the collider.
inline constexpr ChildPath kBrokenForm{"the prop's broken form", {0}};
inline constexpr ChildPath kIntactForm{"the prop's intact form", {1}};
// Under a character's root.
inline constexpr ChildPath kBody{"the character's body", {0}};
// Under a target's root: its blood emitter.
inline constexpr ChildPath kBloodEmitter{"the target's blood emitter", {2}};
// Under a hit splat: the part left lying in the scene.
inline constexpr ChildPath kSplatKeptPart{"the part of the splat left behind", {2}};
}  // namespace child
