/*
 * Moves the preview camera and selector along the item row and gives the shop menus bounds-checked
 * access to prices, flags and stored indices. A derived menu calls OnCreated first to find the
 * container, then passes its own index to BrowseStep and refreshes its captions itself. Each late
 * frame the camera is matched to the container's visibility, so Show needs only to switch the
 * container.
 */
#include "shop/ShopCarousel.h"

#include <climits>
#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/ModuleLog.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenManager.h"
#include "shared/SceneConventions.h"
#include "shop/PreviewWindow.h"

namespace Menu {

void ShopCarousel::OnCreated() {
  platform::Transform* container = GetTransform().Find(object_name::kShopContainer);
  if (container == nullptr) {
    ShopLog().Error("{}: the menu has no child \"{}\", its visible part; it shows nothing", GetTransform().Path(),
                    object_name::kShopContainer);
    return;
  }
  container_ = container->GetGameObject();
}

void ShopCarousel::OnLateFrame() { FollowContainer(true); }

// Late frames stop with the menu, so the camera is switched off here or it would go on drawing.
void ShopCarousel::OnDisabled() { FollowContainer(false); }

void ShopCarousel::FollowContainer(bool menuActive) {
  if (!weaponCam) return;
  // ActiveInHierarchy also counts hidden parents, and an empty container_ turns the camera off.
  PreviewWindow::Follow(*weaponCam, previewWindow.Get(), menuActive && container_ && container_->ActiveInHierarchy());
}

platform::ModuleLog ShopCarousel::ShopLog() const { return {GetWorld().GetLog(), "shop"}; }

void ShopCarousel::TapHaptic() { platform::Haptics::Of(GetWorld()).Play(platform::HapticKind::LightImpact, true); }

int ShopCarousel::Paged(int index, int step, int count) noexcept {
  if (count <= 0) return 0;
  // The remainder keeps the sign in C++, hence the second addition: from 0 one step left of 4
  // items gives -1, then 3. From 3 one step right gives 0.
  return ((index + step) % count + count) % count;
}

void ShopCarousel::BrowseStep(int& current, int step, int count) {
  TapHaptic();
  current = Paged(current, step, count);
  SlideCamera(current, kBrowseSeconds);
}

int ShopCarousel::PriceIn(const std::vector<int>& prices, int item) noexcept {
  // INT_MAX rather than 0, so that an unlisted item does not come out free.
  if (item < 0 || static_cast<std::size_t>(item) >= prices.size()) return INT_MAX;
  return prices[static_cast<std::size_t>(item)];
}

void ShopCarousel::SlideTo(const platform::Handle<platform::GameObject>& object, int index, float seconds) {
  if (!object) return;
  // Items lie toward negative x, so index 3 slides to x = -3.
  platform::TweenManager::Of(GetWorld()).LocalMoveX(object->GetTransform(), -static_cast<float>(index), seconds);
}

void ShopCarousel::SlideCamera(int index, float seconds) {
  if (weaponCam) SlideTo(platform::Handle<platform::GameObject>(&weaponCam->GetGameObject()), index, seconds);
}

int ShopCarousel::StoredIndex(std::string_view key, int count) const {
  const int stored = GetWorld().Store().GetInt(key, 0);
  if (stored >= 0 && stored < count) return stored;
  // The bad value stays in the store; only the returned index is replaced.
  ShopLog().Warn("\"{}\" holds {}, expected 0 to {}; the menu starts on 0", key, stored, count - 1);
  return 0;
}

void ShopCarousel::SetShown(const platform::Handle<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

int ShopCarousel::FlagOf(const std::vector<int>& flags, int index) noexcept {
  // A negative index also gives 0, which the menus' Owns reads as not owned.
  return index >= 0 && static_cast<std::size_t>(index) < flags.size() ? flags[static_cast<std::size_t>(index)] : 0;
}

void ShopCarousel::Show(bool show) { SetShown(container_, show); }

bool ShopCarousel::Selector(bool state) {
  SetShown(selector, state);
  SetShown(selectButton, state);
  return state;
}

}  // namespace Menu
