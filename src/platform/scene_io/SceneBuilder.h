#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Handle.h"
#include "platform/core/LoadError.h"
#include "platform/scene_io/PrefabDocument.h"

namespace platform {

class Component;
class GameObject;
class Scene;
class SceneLoader;
class Transform;
class World;
class FieldInfo;

// One build of a scene or prefab from its files. First every object and
// component is made (staged: no hook runs), then every field is read, so that
// references can point anywhere in the file. Faults are collected, not thrown,
// so that one pass reports them all.
class SceneBuilder {
 public:
  SceneBuilder(World& world, SceneLoader& loader) noexcept : world_(world), loader_(loader) {}

  // The roots of a scene file's "objects", added to `scene`.
  void BuildScene(const nlohmann::json& document, const std::string& file, Scene& scene);
  // A prefab's tree under `parent` (or as a root of `scene`); null after a fault.
  GameObject* BuildPrefab(std::string_view name, Scene& scene, Transform* parent);
  // Reads every field gathered by the builds.
  void ResolveFields();

  [[nodiscard]] const std::vector<LoadError>& Problems() const noexcept { return problems_; }

 private:
  // Where a reference's path starts: a root of the scene, or the root of the
  // prefab instance the reference was written in.
  struct Scope {
    Scene* scene = nullptr;
    Handle<GameObject> prefabRoot;
  };
  struct PendingField {
    Handle<Component> component;
    const FieldInfo* field = nullptr;
    const nlohmann::json* value = nullptr;
    std::string file;
    std::string pointer;
    Scope scope;
  };
  class ScopeResolver;

  GameObject* BuildObject(const nlohmann::json& node, const std::string& file, const std::string& pointer,
                          Scene& scene, Transform* parent, const Scope& scope, bool startsScope);
  GameObject* BuildInstance(const nlohmann::json& node, const std::string& file, const std::string& pointer,
                            Scene& scene, Transform* parent, const Scope& scope, bool startsScope);
  void ApplyObjectKeys(GameObject& object, const nlohmann::json& node, const std::string& file,
                       const std::string& pointer);
  // The node's "components" and "children", if it has them.
  void AddContents(GameObject& object, const nlohmann::json& node, const std::string& file,
                   const std::string& pointer, Scene& scene, const Scope& scope);
  void AddComponents(GameObject& object, const nlohmann::json& list, const std::string& file,
                     const std::string& pointer, const Scope& scope);
  void GatherFields(Component& component, const nlohmann::json& fields, const std::string& file,
                    const std::string& pointer, const Scope& scope, std::string_view skipKey);
  void AddChildren(GameObject& object, const nlohmann::json& list, const std::string& file,
                   const std::string& pointer, Scene& scene, const Scope& scope);
  void ApplyOverrides(GameObject& root, const nlohmann::json& overrides, const std::string& file,
                      const std::string& pointer, const Scope& scope);
  void CheckKeys(const nlohmann::json& node, std::span<const std::string_view> allowed,
                 const std::string& file, const std::string& pointer);
  void Problem(const std::string& file, const std::string& pointer, std::string text);

  World& world_;
  SceneLoader& loader_;
  std::vector<LoadError> problems_;
  std::vector<PendingField> pending_;
  std::vector<std::string> prefabsUnderway_;
  std::vector<std::shared_ptr<const PrefabDocument>> documents_;  // the pending fields point into these
};

}  // namespace platform
