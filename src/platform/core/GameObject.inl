#pragma once

// Template members of GameObject; included at the end of GameObject.h.

#include "platform/core/Component.h"

namespace platform {

template <class T>
T& GameObject::AddComponent() {
  return static_cast<T&>(AddComponent(RegisteredType<T>(GetWorld())));
}

template <class T>
T* GameObject::GetComponent() const noexcept {
  for (Component* component : components_) {
    if (component->beingDestroyed_) continue;
    if (auto* typed = dynamic_cast<T*>(component)) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (Component* component : components_) {
    if (component->beingDestroyed_) continue;
    if (auto* typed = dynamic_cast<T*>(component)) found.push_back(typed);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const noexcept {
  for (const Transform* at = &transform_; at != nullptr; at = at->GetParent()) {
    const GameObject& object = at->GetGameObject();
    if (!includeInactive && !object.ActiveInHierarchy()) continue;
    if (T* found = object.GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !ActiveInHierarchy()) return;
  for (Component* component : components_) {
    if (component->beingDestroyed_) continue;
    if (auto* typed = dynamic_cast<T*>(component)) {
      found.push_back(typed);
      if (firstOnly) return;
    }
  }
  for (const Transform* child : transform_.Children()) {
    child->GetGameObject().CollectInChildren(found, includeInactive, firstOnly);
    if (firstOnly && !found.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(found, includeInactive, true);
  return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(found, includeInactive, false);
  return found;
}

template <class T>
T* Component::GetComponent() const noexcept {
  return owner_->GetComponent<T>();
}

}  // namespace platform
