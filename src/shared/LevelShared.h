#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "shared/LevelProgress.h"

class CoinsAnim;
class SwitchButtons;
namespace Menu {
class BonusMenu;
class MaskMenu;
}  // namespace Menu

namespace platform {
class GameObject;
}

// What the rest of the game shares with the level controller: the state that
// outlives a level scene (the kill reports the targets make, the bullet in
// flight, the zoom, the menus and effects that register themselves), and a
// read-only view of the running level. Actors, shops and menus include this,
// never the controller itself, so the level sits above everything it drives.
class LevelShared : public platform::Component {
 public:
  // Set once the final shot is fired; cleared when a level is set up.
  static inline bool fire = false;
  // True at every level start; the bonus box clears it.
  static inline bool noThanksBool = true;
  // The level camera's object, published when the level is made.
  static inline platform::Handle<platform::GameObject> camTranform;
  // A fired bullet is in flight: aiming and a second shot wait for it.
  static inline bool inShoot = false;
  // Zoom progress: 0 unzoomed; the shot timer fills from 1 and fires at 2.
  static inline float zoomValue = 0.0f;
  // The characters celebrate: set during the win.
  static inline bool winAnim = false;
  // Targets that died in an explosion, or under a falling load or a prop's
  // blast since the controller's last frame, which counts each of them.
  static inline int explosionHit = 0;
  static inline int bammHit = 0;
  // The HUD's coin burst, registered by itself when the HUD is made.
  static inline platform::Handle<CoinsAnim> coinsAnim;
  // The shop panel's switch, the mask shop and the bonus-weapon shop, each
  // registered by itself when the level's HUD is made.
  static inline platform::Handle<SwitchButtons> switch_Buttons;
  static inline platform::Handle<Menu::MaskMenu> mask_Menu;
  static inline platform::Handle<Menu::BonusMenu> bonus_Menu;

  // Puts every shared field back to the value the game starts with.
  static void ResetStatics();
  // Clears what a level sets while it plays. A level scene unloaded mid-shot
  // (a restart with a bullet in flight) never finishes its shot, so each new
  // level starts from here rather than from what the last one left.
  static void ResetForNewLevel();

  [[nodiscard]] virtual LevelProgress Progress() const noexcept = 0;
  // Where the last target hit went in, for the marks around it; the origin until a target hit has landed.
  [[nodiscard]] virtual glm::vec3 ReturnHitPoint() const noexcept = 0;
  // The win screen's next-level button group, which the bonus box brings back when it closes.
  [[nodiscard]] virtual platform::Handle<platform::GameObject> NextLevelButtons() const noexcept = 0;
};
