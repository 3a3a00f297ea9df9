#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Handle.h"

namespace platform {

class GameObject;
class World;

// The object tree as the inspector lists it, and what is selected in it.
// Folding and scrolling belong to the panel that draws it; this keeps what
// must outlive a frame: the selection, held by a weak handle so that it reads
// as nothing once its object is destroyed (a killed target, a scene load),
// and whether the tree should open its way down to a selection made by path.
class ObjectTree {
 public:
  struct SceneRoots {
    std::string scene;
    std::vector<GameObject*> roots;
  };

  // Each loaded scene with its root objects in order, then the objects kept
  // across scene loads when there are any.
  [[nodiscard]] static std::vector<SceneRoots> Scenes(const World& world);
  // The object's name, marked when it is switched off itself (its children
  // are then off too) or on its way out.
  [[nodiscard]] static std::string Label(const GameObject& object);

  void Select(GameObject* object) noexcept { selected_ = object; }
  // Selects what World::Find finds for a name or a path; false, and the
  // selection kept, when nothing is there.
  bool SelectPath(const World& world, std::string_view nameOrPath);
  // Null when nothing is selected or it has been destroyed.
  [[nodiscard]] GameObject* Selected() const noexcept { return selected_.Get(); }

  // Whether `object` is the selection or one of its ancestors.
  [[nodiscard]] bool LeadsToSelection(const GameObject& object) const noexcept;
  // True once after SelectPath: the tree opens the selection's ancestors and
  // scrolls it into view on its next drawing.
  [[nodiscard]] bool TakeReveal() noexcept { return std::exchange(reveal_, false); }

 private:
  Handle<GameObject> selected_;
  bool reveal_ = false;
};

}  // namespace platform
