#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LoadError.h"
#include "platform/core/SceneSource.h"
#include "platform/scene_io/AssetPaths.h"
#include "platform/scene_io/PrefabDocument.h"

namespace platform {

// Builds scenes and prefabs from the JSON files of the asset folders:
// "level7" from scenes/level7.json, prefab "target" from prefabs/target.json.
//
// A scene file is {"objects": [object, ...]}. An object is
//   {"name": "Rig", "tag": "Untagged", "layer": 0, "active": true,
//    "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//    "components": [{"type": "Mover", "enabled": true, "speed": 2, ...}],
//    "children": [object, ...]}
// where everything but the name may be left out (placement is local, rotation
// in Euler degrees). A prefab instance is {"prefab": "target", ...} with the
// same keys (overriding the prefab root's, adding components and children) and
//   "overrides": {"Body/Head": {"active": false, "components": {"Enemy": {"reward": 5}}}}
// for objects inside it ("" is the instance root). References are
// {"ref": "Canvas/Coins"} (a path from a root of the scene, or from the root
// of the prefab the reference is written in), with "component": "Type" to name
// a component, or {"prefab": "bullet"} for a prefab's template.
//
// Every fault is reported with the file, the JSON pointer and what was
// expected; a file with any fault builds nothing.
class SceneLoader final : public SceneSource {
 public:
  explicit SceneLoader(AssetPaths paths) : paths_(std::move(paths)) {}

  void BuildScene(World& world, std::string_view name, Scene& scene) override;
  [[nodiscard]] bool HasScene(std::string_view name) const override;
  [[nodiscard]] GameObject& PrefabTemplate(World& world, std::string_view name) override;
  [[nodiscard]] std::optional<std::filesystem::path> FindAsset(std::string_view relative) const override {
    return paths_.Find(relative);
  }

  // Every fault of one scene or prefab, found by building it and throwing the
  // result away.
  [[nodiscard]] std::vector<LoadError> CheckScene(World& world, std::string_view name);
  [[nodiscard]] std::vector<LoadError> CheckPrefab(World& world, std::string_view name);

  // The parsed prefab file, read once. Throws LoadError.
  [[nodiscard]] std::shared_ptr<const PrefabDocument> Prefab(std::string_view name);
  [[nodiscard]] const AssetPaths& Paths() const noexcept { return paths_; }

 private:
  std::vector<LoadError> BuildSceneInto(World& world, std::string_view name, Scene& scene);
  std::vector<LoadError> BuildTemplate(World& world, std::string_view name);

  AssetPaths paths_;
  std::map<std::string, std::shared_ptr<const PrefabDocument>, std::less<>> prefabs_;
};

}  // namespace platform
