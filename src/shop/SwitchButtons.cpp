/*
 * Opens, closes and tabs the shop panel from two flags: isInShop_ says whether the shop should be
 * open, mask_ which tab it is on. Opening activates the container, shows and refreshes the chosen
 * tab's menu, then grows the panel out of the button. Closing clears isInShop_ and starts the
 * shrink, whose completion calls hide(). Since hide() reads both flags instead of assuming a
 * closed shop, the display settles to whatever they say by then. The container and the canvas
 * group are looked up once, in OnCreated.
 */
#include "shop/SwitchButtons.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/ModuleLog.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "shared/LevelShared.h"
#include "shared/SceneConventions.h"
#include "shop/BonusMenu.h"
#include "shop/MaskMenu.h"

namespace {

constexpr platform::Color kActiveTab{1.0f, 1.0f, 1.0f, 1.0f};
constexpr platform::Color kOtherTab{1.0f, 1.0f, 1.0f, 125.0f / 255.0f};

}  // namespace

void SwitchButtons::Describe(platform::TypeBuilder<SwitchButtons>& type) {
  type.Name("SwitchButtons")
      .Field("vkMask", &SwitchButtons::vkMask)
      .Field("vkBonus", &SwitchButtons::vkBonus)
      .Field("shopButton", &SwitchButtons::shopButton)
      .Operation("ShowHideShopMenu", &SwitchButtons::ShowHideShopMenu)
      .Operation("CloseShopMenu", &SwitchButtons::CloseShopMenu)
      .Operation("Show", &SwitchButtons::Show)
      .Operation("ShowMaskMenu", &SwitchButtons::ShowMaskMenu)
      .Operation("ShowBonusMenu", &SwitchButtons::ShowBonusMenu)
      .Operation("hide", &SwitchButtons::hide);
}

void SwitchButtons::OnCreated() {
  LevelShared::switch_Buttons = this;
  platform::ModuleLog log(GetWorld().GetLog(), "shop");
  if (platform::Transform* container = GetTransform().Find(object_name::kShopContainer)) {
    container_ = container->GetGameObject();
  } else {
    // Without the container Show() has nothing to switch, but the two menus and the tabs still
    // respond.
    log.Error("{}: the shop has no child \"{}\", its visible part", GetTransform().Path(), object_name::kShopContainer);
  }
  canvasGroup_ = GetGameObject().GetComponentInParent<platform::CanvasGroup>(true);
  if (!canvasGroup_) log.Error("{}: no canvas group on the shop or above it; the panel does not pop", GetTransform().Path());
}

void SwitchButtons::TapHaptic() { platform::Haptics::Of(GetWorld()).Play(platform::HapticKind::LightImpact, true); }

// Null when OnCreated found no canvas group, so callers must test it before animating.
platform::GameObject* SwitchButtons::Panel() const { return canvasGroup_ ? &canvasGroup_->GetGameObject() : nullptr; }

void SwitchButtons::ColourTabs(bool maskActive) {
  if (vkMask) vkMask->SetColor(maskActive ? kActiveTab : kOtherTab);
  if (vkBonus) vkBonus->SetColor(maskActive ? kOtherTab : kActiveTab);
}

void SwitchButtons::ShowMaskMenu() {
  mask_ = true;
  TapHaptic();
  if (LevelShared::mask_Menu) LevelShared::mask_Menu->Show(true);
  if (LevelShared::bonus_Menu) LevelShared::bonus_Menu->Show(false);
  if (LevelShared::mask_Menu) LevelShared::mask_Menu->UpdateUI();
  ColourTabs(true);
}

void SwitchButtons::ShowBonusMenu() {
  mask_ = false;
  TapHaptic();
  if (LevelShared::mask_Menu) LevelShared::mask_Menu->Show(false);
  if (LevelShared::bonus_Menu) LevelShared::bonus_Menu->Show(true);
  if (LevelShared::bonus_Menu) LevelShared::bonus_Menu->UpdateUI();
  ColourTabs(false);
}

void SwitchButtons::ShowHideShopMenu() {
  TapHaptic();
  // The old state is kept because the flag has to flip before the branch: PopIn may call hide() at
  // once, and hide() must already read the new value.
  const bool wasOpen = isInShop_;
  isInShop_ = !isInShop_;
  if (wasOpen) {
    PopIn();
    return;
  }
  Show(true);
  if (mask_) {
    // Opening on the mask tab is the one place that dims the button. Changing tabs afterwards
    // leaves its alpha alone, and hide() puts it back to 1.
    if (shopButton) shopButton->SetAlpha(kDimmedShopButton);
    ShowMaskMenu();
  } else {
    ShowBonusMenu();
  }
  PopOut();
}

void SwitchButtons::PopOut() {
  platform::GameObject* panel = Panel();
  // The caller has already activated the container, so without a panel the shop simply appears,
  // with no animation.
  if (panel == nullptr) return;
  platform::Transform& transform = panel->GetTransform();
  platform::TweenManager& tweens = platform::TweenManager::Of(GetWorld());
  tweens.StopAll(*panel);
  // Scale and position run together for kPopSeconds: from zero size at (-140, -330, 0) to full
  // size at the parent's origin.
  transform.SetLocalScale(glm::vec3(0.0f));
  tweens.Scale(transform, glm::vec3(1.0f), kPopSeconds);
  transform.SetLocalPosition(kPopOrigin);
  tweens.LocalMove(transform, glm::vec3(0.0f), kPopSeconds);
}

// Each pop starts from its own first pose: one still running is stopped, so the two never pull the panel both ways.
// A shop without a panel to shrink hides at once.
void SwitchButtons::PopIn() {
  platform::GameObject* panel = Panel();
  if (panel == nullptr) {
    hide();
    return;
  }
  platform::Transform& transform = panel->GetTransform();
  platform::TweenManager& tweens = platform::TweenManager::Of(GetWorld());
  tweens.StopAll(*panel);
  transform.SetLocalScale(glm::vec3(1.0f));
  tweens.Scale(transform, glm::vec3(0.0f), kPopSeconds);
  transform.SetLocalPosition(glm::vec3(0.0f));
  // The callback runs after this method has returned, and the component may be destroyed in the
  // meantime, so it holds a handle and tests it instead of capturing this.
  platform::Handle<SwitchButtons> self(this);
  tweens.LocalMove(transform, kPopOrigin, kPopSeconds, {.onComplete = [self] {
                     if (self) self->hide();
                   }});
}

// A shop opened again before the closing animation ended stays open on its tab: only that tab's menu shows, never
// both on top of each other.
void SwitchButtons::hide() {
  if (shopButton) shopButton->SetAlpha(1.0f);
  // A closed shop turns the container and both menus off. With isInShop_ true and mask_ false, the
  // container and the bonus menu are on and the mask menu is off.
  Show(isInShop_);
  if (LevelShared::mask_Menu) LevelShared::mask_Menu->Show(isInShop_ && mask_);
  if (LevelShared::bonus_Menu) LevelShared::bonus_Menu->Show(isInShop_ && !mask_);
}

void SwitchButtons::CloseShopMenu() {
  TapHaptic();
  // Assigned, not toggled, so closing a shop that is already shut leaves it shut. It must be
  // cleared before PopIn, because hide() would otherwise keep the shop up.
  isInShop_ = false;
  PopIn();
}

void SwitchButtons::Show(bool show) {
  if (container_) container_->SetActive(show);
}
