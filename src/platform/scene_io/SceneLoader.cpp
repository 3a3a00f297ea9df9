/*
 * Finds scene and prefab files by name and runs a separate SceneBuilder for each build, objects
 * first and fields second. Prefabs are kept at two levels: parsed documents in a cache here, built
 * templates in the World. Resolving a field can ask for another prefab's template and so re-enter
 * BuildTemplate. Faults travel as lists, which BuildScene and PrefabTemplate turn into one thrown
 * LoadError.
 */
#include "platform/scene_io/SceneLoader.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/scene_io/JsonFile.h"
#include "platform/scene_io/SceneBuilder.h"

namespace platform {
namespace {

// Scene and prefab names come from files and the command line and become file
// names: keep them to plain names, so none can reach outside the asset folders.
bool IsPlainName(std::string_view name) {
  // Dots are allowed inside a name ("level.7"), so the first character needs its own test to turn
  // away "..".
  if (name.empty() || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == ' ';
  });
}

std::string FolderList(const AssetPaths& paths) {
  std::string list;
  for (const auto& folder : paths.Folders()) {
    if (!list.empty()) list += ", ";
    list += folder.string();
  }
  return list;
}

// The list must not be empty. With three problems, the first is thrown with "(and 2 more
// problems)" added.
[[noreturn]] void ThrowFirst(const std::vector<LoadError>& problems) {
  const LoadError& first = problems.front();
  if (problems.size() == 1) throw first;
  throw LoadError(first.File(), first.Pointer(),
                  first.Problem() + " (and " + std::to_string(problems.size() - 1) + " more problems)");
}

std::string SceneFile(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

}  // namespace

// The name is tested first, so one that is not plain never reaches the file system.
bool SceneLoader::HasScene(std::string_view name) const { return IsPlainName(name) && paths_.Find(SceneFile(name)); }

std::vector<LoadError> SceneLoader::BuildSceneInto(World& world, std::string_view name, Scene& scene) {
  const std::string relative = SceneFile(name);
  if (!IsPlainName(name)) {
    return {LoadError(relative, "", "is not a scene name: use letters, digits, spaces, '_', '-' and '.'")};
  }
  const auto path = paths_.Find(relative);
  if (!path) return {LoadError(relative, "", "no such scene in the asset folders (" + FolderList(paths_) + ")")};
  // Declared before the builder and kept until the return, because the builder's pending fields
  // point into it.
  nlohmann::json document;
  try {
    document = JsonFile::Read(*path, relative);
  } catch (const LoadError& error) {
    return {error};
  }
  SceneBuilder builder(world, *this);
  builder.BuildScene(document, relative, scene);
  builder.ResolveFields();
  return builder.Problems();
}

// Objects staged before a fault was found are still in `scene` when this throws.
void SceneLoader::BuildScene(World& world, std::string_view name, Scene& scene) {
  const std::vector<LoadError> problems = BuildSceneInto(world, name, scene);
  if (!problems.empty()) ThrowFirst(problems);
}

// If "a" and "b" refer to each other, "a" is registered before its fields load, "b" is built on
// the way, and its reference back to "a" ends at the lookup here.
std::vector<LoadError> SceneLoader::BuildTemplate(World& world, std::string_view name) {
  if (world.FindPrefabTemplate(name) != nullptr) return {};
  SceneBuilder builder(world, *this);
  GameObject* root = builder.BuildPrefab(name, world.TemplateStore(), nullptr);
  // Known before its fields are read, so a prefab may refer to itself (a
  // bullet that leaves bullets).
  if (root != nullptr) world.AddPrefabTemplate(std::string(name), *root);
  builder.ResolveFields();
  if (!builder.Problems().empty() && root != nullptr) world.DiscardStaged(*root);
  return builder.Problems();
}

// An empty list means that a template is registered: whenever BuildPrefab returns null it has
// recorded a problem.
GameObject& SceneLoader::PrefabTemplate(World& world, std::string_view name) {
  const std::vector<LoadError> problems = BuildTemplate(world, name);
  if (!problems.empty()) ThrowFirst(problems);
  return *world.FindPrefabTemplate(name);
}

// Builds into a scratch scene and then discards its roots; the loop relies on DiscardStaged
// removing each from Roots(). Templates built along the way stay in the world.
std::vector<LoadError> SceneLoader::CheckScene(World& world, std::string_view name) {
  Scene scratch("check " + std::string(name), Scene::Kind::Loaded);
  std::vector<LoadError> problems = BuildSceneInto(world, name, scratch);
  while (!scratch.Roots().empty()) world.DiscardStaged(*scratch.Roots().back());
  return problems;
}

std::vector<LoadError> SceneLoader::CheckPrefab(World& world, std::string_view name) {
  return BuildTemplate(world, name);
}

std::shared_ptr<const PrefabDocument> SceneLoader::Prefab(std::string_view name) {
  if (const auto cached = prefabs_.find(name); cached != prefabs_.end()) return cached->second;
  const std::string relative = "prefabs/" + std::string(name) + ".json";
  if (!IsPlainName(name)) {
    throw LoadError(relative, "", "is not a prefab name: use letters, digits, spaces, '_', '-' and '.'");
  }
  const auto path = paths_.Find(relative);
  if (!path) throw LoadError(relative, "", "no such prefab in the asset folders (" + FolderList(paths_) + ")");
  nlohmann::json document = JsonFile::Read(*path, relative);
  if (!document.is_object() || document.size() != 1 || !document.contains("object") ||
      !document["object"].is_object()) {
    throw LoadError(relative, "", "expected {\"object\": {...}}: a prefab holds exactly one object tree");
  }
  auto parsed = std::make_shared<const PrefabDocument>(PrefabDocument{relative, std::move(document["object"])});
  // Reached only by a document that passed the checks, so a faulty file is read again at the next
  // request.
  prefabs_.emplace(std::string(name), parsed);
  return parsed;
}

}  // namespace platform
