#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Component;
class Scene;
class TypeInfo;
class World;

// The description of T in the world's registry, registered on first use
// (defined with World).
template <class T>
const TypeInfo& RegisteredType(World& world);

// A scene object: a name, a tag, a layer, an active flag, a transform and an
// ordered list of components. Objects are made, copied and destroyed through
// the world (World::CreateObject, Instantiate, Destroy), never with new/delete.
class GameObject final : public Object {
 public:
  GameObject(std::string name, Scene& scene);
  ~GameObject() override;

  [[nodiscard]] const std::string& Name() const noexcept { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& Tag() const noexcept { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept { return tag_ == tag; }
  // 0 to 31; ray casts and collision filters select by layer.
  [[nodiscard]] int Layer() const noexcept { return layer_; }
  void SetLayer(int layer);

  // The object's own flag, and whether it and every ancestor are active. Only
  // objects active in hierarchy run their components' hooks and routines.
  [[nodiscard]] bool ActiveSelf() const noexcept { return activeSelf_; }
  [[nodiscard]] bool ActiveInHierarchy() const noexcept;
  void SetActive(bool active);

  [[nodiscard]] Transform& GetTransform() noexcept { return transform_; }
  [[nodiscard]] const Transform& GetTransform() const noexcept { return transform_; }
  [[nodiscard]] Scene& GetScene() const noexcept { return *scene_; }
  // Destroy has been asked for; the object goes at the end of the frame and
  // its hooks no longer run.
  [[nodiscard]] bool IsBeingDestroyed() const noexcept { return beingDestroyed_; }
  // Part of the running game: neither still being built by a load or copy, nor a
  // prefab's template.
  [[nodiscard]] bool IsLive() const noexcept { return live_; }

  // Components. AddComponent runs the new component's set-up at once when the
  // object is live and active.
  template <class T>
  T& AddComponent();
  Component& AddComponent(const TypeInfo& type);
  [[nodiscard]] const std::vector<Component*>& Components() const noexcept { return components_; }
  template <class T>
  [[nodiscard]] T* GetComponent() const noexcept;
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const;
  // Self, then ancestors; only objects active in hierarchy unless told otherwise.
  template <class T>
  [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const noexcept;
  // Self, then descendants depth first in sibling order.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

 private:
  friend class World;
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool live_ = false;
  bool beingDestroyed_ = false;
  Scene* scene_;
  Transform transform_;
  std::vector<Component*> components_;  // owned by the world's object table
};

}  // namespace platform

#include "platform/core/GameObject.inl"
