#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

class GameObject;
class Scene;
class World;

// Where scenes, prefabs and the other asset files (materials, clips,
// controllers, meshes) come from. Objects it builds are
// staged: made with World::CreateStagedObject, fields set, no hook run. On any
// fault it throws LoadError, and the world discards what was staged.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // Builds the named scene's objects as roots of `scene`.
  virtual void BuildScene(World& world, std::string_view name, Scene& scene) = 0;
  // Whether there is a scene of that name to build; it may still fail to build.
  [[nodiscard]] virtual bool HasScene(std::string_view name) const = 0;
  // The template of a prefab, kept in the world's template store and built once.
  [[nodiscard]] virtual GameObject& PrefabTemplate(World& world, std::string_view name) = 0;
  // The file of an asset by its path inside the asset folders
  // ("materials/red.json"); empty when no folder has it.
  [[nodiscard]] virtual std::optional<std::filesystem::path> FindAsset(std::string_view relative) const = 0;
};

}  // namespace platform
