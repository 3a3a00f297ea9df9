#pragma once

#include <string_view>

namespace platform {

class GameObject;
class Scene;
class World;

// Where scenes and prefabs come from (the asset files). Objects it builds are
// staged: made with World::CreateStagedObject, fields set, no hook run. On any
// fault it throws LoadError, and the world discards what was staged.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // Builds the named scene's objects as roots of `scene`.
  virtual void BuildScene(World& world, std::string_view name, Scene& scene) = 0;
  // The template of a prefab, kept in the world's template store and built once.
  [[nodiscard]] virtual GameObject& PrefabTemplate(World& world, std::string_view name) = 0;
};

}  // namespace platform
