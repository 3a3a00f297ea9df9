#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class CanvasGroup;
class GameObject;
class Image;
}  // namespace platform

// The shop panel of the level: it pops out of the shop button, shows the mask
// shop or the bonus weapons behind two tabs, and shrinks back into the button
// when closed, by the button or because the level moves on.
//
// The panel is the object of the nearest canvas group at or above this one. Its
// visible part, the child "Container", and the two menus stay up through the
// closing animation and are hidden at its end.
class SwitchButtons final : public platform::Component {
 public:
  // Where the panel pops out of, in its parent's space, and how long the pop takes either way.
  static constexpr glm::vec3 kPopOrigin{-140.0f, -330.0f, 0.0f};
  static constexpr float kPopSeconds = 0.1f;
  // The shop button's image alpha while the shop is open on the mask shop.
  static constexpr float kDimmedShopButton = 0.5f;

  // The tab buttons' images: the active tab opaque, the other half see-through.
  platform::Handle<platform::Image> vkMask;
  platform::Handle<platform::Image> vkBonus;
  // The shop button's image.
  platform::Handle<platform::Image> shopButton;

  // The shop button: opens the shop, or closes it.
  void ShowHideShopMenu();
  // Closes the shop, whatever its state.
  void CloseShopMenu();
  void Show(bool show);
  // The two tabs.
  void ShowMaskMenu();
  void ShowBonusMenu();
  // The end of the closing animation.
  void hide();

  [[nodiscard]] bool IsInShop() const noexcept { return isInShop_; }

  static void Describe(platform::TypeBuilder<SwitchButtons>& type);

 protected:
  void OnCreated() override;

 private:
  void TapHaptic();
  void PopOut();
  void PopIn();
  void ColourTabs(bool maskActive);
  [[nodiscard]] platform::GameObject* Panel() const;

  platform::Handle<platform::GameObject> container_;
  platform::Handle<platform::CanvasGroup> canvasGroup_;
  // The tab the shop opens on: the mask shop, or the bonus weapons; the last one chosen.
  bool mask_ = true;
  bool isInShop_ = false;
};
