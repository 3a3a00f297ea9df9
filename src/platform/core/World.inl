#pragma once

// Template members of World; included at the end of World.h.

#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

template <class T>
const TypeInfo& RegisteredType(World& world) {
  return world.Types().template Register<T>();
}

template <class T>
T* World::GetSystem() const noexcept {
  for (const auto& [stage, system] : systems_) {
    if (auto* typed = dynamic_cast<T*>(system.get())) return typed;
  }
  return nullptr;
}

template <class T, class Made>
T& World::SystemOf(FrameStage stage) {
  static_assert(std::is_base_of_v<T, Made>, "what is made must be a T");
  if (T* existing = GetSystem<T>()) return *existing;
  return static_cast<Made&>(AddSystem(stage, std::make_unique<Made>(*this)));
}

template <class Visit>
void World::ForEachLiveObject(Visit&& visit) const {
  // Depth first in sibling order; an inactive object hides its whole subtree.
  auto walk = [&visit](auto& self, GameObject& object) -> bool {
    if (!object.ActiveSelf() || object.IsBeingDestroyed()) return false;
    if (visit(object)) return true;
    for (Transform* child : object.GetTransform().Children()) {
      if (self(self, child->GetGameObject())) return true;
    }
    return false;
  };
  for (const Scene* scene : Scenes()) {
    for (GameObject* root : scene->Roots()) {
      if (root->IsLive() && walk(walk, *root)) return;
    }
  }
}

template <class T>
T* World::FindFirst() const {
  // Like GameObject::GetComponent, it passes over a component on its way out.
  const std::vector<Component*> first = InTreeOrder(index_.GroupsOf<T>(), false, true);
  return first.empty() ? nullptr : static_cast<T*>(first.front());
}

template <class T>
std::vector<T*> World::FindAll() const {
  const std::vector<Component*> all = InTreeOrder(index_.GroupsOf<T>(), true, false);
  std::vector<T*> found;
  found.reserve(all.size());
  for (Component* component : all) found.push_back(static_cast<T*>(component));
  return found;
}

}  // namespace platform
