#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class Camera;
class GameObject;
class ModuleLog;
class ParticleSystem;
}  // namespace platform

namespace Menu {

// What the three shop menus share: a row of 3D previews one unit apart along
// the preview camera's local -x axis, seen through that camera in the shop
// panel; browsing to item i slides the camera to x = -i, and a selector marker
// in the row slides to the equipped item. The menu's visible part is its child
// "Container"; the preview camera draws into the rectangle of `previewWindow`
// while that part is on screen, so a closed shop costs nothing to draw.
class ShopCarousel : public platform::Component {
 public:
  // Seconds a browse slides the camera over, and the selector's near-instant jump when equipping.
  static constexpr float kBrowseSeconds = 0.25f;
  static constexpr float kSelectorSeconds = 0.01f;

  // --- Set in the scene ---
  // Plays after a purchase.
  platform::Handle<platform::ParticleSystem> particles;
  // The preview camera.
  platform::Handle<platform::Camera> weaponCam;
  // The marker of the equipped item, in the preview row.
  platform::Handle<platform::GameObject> selector;
  // The interface element whose rectangle the preview camera draws into.
  platform::Handle<platform::GameObject> previewWindow;
  // The equip and buy buttons.
  platform::Handle<platform::GameObject> selectButton;
  platform::Handle<platform::GameObject> buyButton;

  // The arrows: the next item to the right or to the left, wrapping at both ends.
  void ToRightWeapon() { Browse(1); }
  void ToLeftWeapon() { Browse(-1); }
  // Shows or hides the menu's visible part.
  void Show(bool show);
  // Shows or hides the selector and the equip button together.
  bool Selector(bool state);
  // The visible part, the child "Container"; none (logged) when the menu has none.
  [[nodiscard]] platform::Handle<platform::GameObject> Container() const noexcept { return container_; }

 protected:
  void OnCreated() override;
  void OnLateFrame() override;
  void OnDisabled() override;

  // The shop's lines in the log start "shop: ".
  [[nodiscard]] platform::ModuleLog ShopLog() const;
  // The light tap every press of a shop button gives, whatever the vibration setting.
  void TapHaptic();
  // `index` moved one step right (+1) or left (-1) over `count` items, wrapping at both ends.
  [[nodiscard]] static int Paged(int index, int step, int count) noexcept;
  // One step of browsing and the refresh of the captions and buttons for the item it comes to.
  virtual void Browse(int step) = 0;
  // One step of browsing: the tap, `current` moved one item (wrapping over `count`), the camera's slide to it.
  void BrowseStep(int& current, int step, int count);
  // The price of `item` in `prices`; an item the list leaves out is not for sale.
  [[nodiscard]] static int PriceIn(const std::vector<int>& prices, int item) noexcept;
  // Slides `object`'s local x to -index over `seconds`.
  void SlideTo(const platform::Handle<platform::GameObject>& object, int index, float seconds);
  void SlideCamera(int index, float seconds);
  static void SetShown(const platform::Handle<platform::GameObject>& object, bool shown);
  // The stored index at `key` (missing: 0); one outside 0 to count - 1, which the game never writes, reads as 0,
  // with a log line.
  [[nodiscard]] int StoredIndex(std::string_view key, int count) const;
  // The flag of `index`, or 0 past the end of `flags`.
  [[nodiscard]] static int FlagOf(const std::vector<int>& flags, int index) noexcept;

 private:
  // The preview camera draws into its window while the visible part is on screen.
  void FollowContainer(bool menuActive);

  platform::Handle<platform::GameObject> container_;
};

}  // namespace Menu
