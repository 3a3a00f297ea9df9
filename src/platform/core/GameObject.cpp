/*
 * Keeps an object's layer and active flag, and leaves component creation and the effects of
 * activation to the world.
 */
#include "platform/core/GameObject.h"

#include <cassert>

#include "platform/core/World.h"

namespace platform {

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  assert(layer >= 0 && layer < 32 && "GameObject::SetLayer: layers are 0 to 31");
  layer_ = layer;
}

bool GameObject::ActiveInHierarchy() const noexcept {
  // The walk starts at the object's own transform, so its own flag counts too.
  for (const Transform* at = &transform_; at != nullptr; at = at->GetParent()) {
    if (!at->GetGameObject().activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // An object that is not live only records the flag.
  if (live_) GetWorld().SyncTree(*this);
}

Component& GameObject::AddComponent(const TypeInfo& type) {
  return GetWorld().AttachComponent(*this, type.Create(), type);
}

}  // namespace platform
