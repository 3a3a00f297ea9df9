/*
 * Lists the world's scenes and their roots for drawing, and holds the selection that clicks and
 * path searches share. SelectPath also raises the reveal flag; the drawing code takes it once and
 * then asks LeadsToSelection which rows to open.
 */
#include "platform/debug/ObjectTree.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace platform {

std::vector<ObjectTree::SceneRoots> ObjectTree::Scenes(const World& world) {
  std::vector<SceneRoots> scenes;
  for (const Scene* scene : world.Scenes()) {
    // A loaded scene is listed even when empty; other kinds only when they have roots.
    if (scene->Roots().empty() && scene->GetKind() != Scene::Kind::Loaded) continue;
    scenes.push_back({scene->Name(), scene->Roots()});
  }
  return scenes;
}

std::string ObjectTree::Label(const GameObject& object) {
  std::string label = object.Name();
  if (!object.ActiveSelf()) label += "  (off)";
  if (object.IsBeingDestroyed()) label += "  (destroyed)";
  return label;
}

bool ObjectTree::SelectPath(const World& world, std::string_view nameOrPath) {
  GameObject* found = world.Find(nameOrPath);
  if (found == nullptr) return false;
  selected_ = found;
  reveal_ = true;
  return true;
}

bool ObjectTree::LeadsToSelection(const GameObject& object) const noexcept {
  const GameObject* selected = selected_.Get();
  if (selected == nullptr) return false;
  // Climbs from the selection, so the cost is its depth: for A/B/C it is true of A, B and C, and
  // false of B's siblings.
  for (const Transform* at = &selected->GetTransform(); at != nullptr; at = at->GetParent()) {
    if (&at->GetGameObject() == &object) return true;
  }
  return false;
}

}  // namespace platform
