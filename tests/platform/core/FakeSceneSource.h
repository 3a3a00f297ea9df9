#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/LoadError.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSource.h"
#include "platform/core/World.h"

namespace coretest {

// Scenes and prefabs built by functions a test gives, the way the asset loader
// builds them from files: staged objects (World::CreateStagedObject) that run no
// hook until the world brings them to life. An unknown name is a LoadError.
class FakeSceneSource : public platform::SceneSource {
 public:
  using SceneBuilder = std::function<void(platform::World&, platform::Scene&)>;
  // Builds the template's root, staged in the world's template store.
  using PrefabBuilder = std::function<platform::GameObject&(platform::World&)>;

  void AddScene(std::string name, SceneBuilder build) { scenes_[std::move(name)] = std::move(build); }
  void AddPrefab(std::string name, PrefabBuilder build) { prefabs_[std::move(name)] = std::move(build); }

  void BuildScene(platform::World& world, std::string_view name, platform::Scene& scene) override {
    const auto found = scenes_.find(name);
    if (found == scenes_.end()) throw platform::LoadError(std::string(name) + ".json", "", "no such scene");
    found->second(world, scene);
  }

  bool HasScene(std::string_view name) const override { return scenes_.contains(name); }

  platform::GameObject& PrefabTemplate(platform::World& world, std::string_view name) override {
    if (platform::GameObject* built = world.FindPrefabTemplate(name)) return *built;
    const auto found = prefabs_.find(name);
    if (found == prefabs_.end()) throw platform::LoadError(std::string(name) + ".json", "", "no such prefab");
    platform::GameObject& root = found->second(world);
    world.AddPrefabTemplate(std::string(name), root);
    ++prefabBuilds;
    return root;
  }

  // Other assets come from a folder a test names, if any.
  std::optional<std::filesystem::path> FindAsset(std::string_view relative) const override {
    if (assetFolder.empty() || !std::filesystem::exists(assetFolder / relative)) return std::nullopt;
    return assetFolder / relative;
  }

  int prefabBuilds = 0;
  std::filesystem::path assetFolder;

 private:
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::map<std::string, PrefabBuilder, std::less<>> prefabs_;
};

}  // namespace coretest
