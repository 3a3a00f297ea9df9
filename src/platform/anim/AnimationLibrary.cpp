/*
 * Loads clips and controllers by name and keeps each parsed result in a map of its kind. Parsing a
 * controller calls back into Clip for the clips of its states, so two states that name "walk"
 * share one clip object, even across controllers.
 */
#include "platform/anim/AnimationLibrary.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/LoadError.h"
#include "platform/core/SceneSource.h"
#include "platform/core/World.h"
#include "platform/scene_io/JsonFile.h"

namespace platform {
namespace {

// The parsed file `folder/name.json`, made by `parse` once and then shared.
template <class Asset, class Parse>
std::shared_ptr<const Asset> Cached(std::map<std::string, std::shared_ptr<const Asset>, std::less<>>& cache,
                                    const World& world, std::string_view folder, std::string_view name, Parse&& parse) {
  if (const auto found = cache.find(name); found != cache.end()) return found->second;
  const std::string file = std::string(folder) + "/" + std::string(name) + ".json";
  const SceneSource* source = world.GetSceneSource();
  if (source == nullptr) throw LoadError(file, "", "this world has no asset folders to load it from");
  const auto path = source->FindAsset(file);
  if (!path) throw LoadError(file, "", "no such file in the asset folders");
  // Parsing comes before the insertion, so a throw leaves no entry under this name. Clips that a
  // failing controller had already loaded do stay in their own map.
  auto asset = std::make_shared<const Asset>(parse(JsonFile::Read(*path, file), file));
  cache.emplace(std::string(name), asset);
  return asset;
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(std::string_view name) {
  return Cached(clips_, world_, "clips", name, &AnimationClip::Parse);
}

std::shared_ptr<const AnimationController> AnimationLibrary::Controller(std::string_view name) {
  return Cached(
      controllers_, world_, "controllers", name, [this](const nlohmann::json& document, const std::string& file) {
        // The nested load fills clips_, while the outer call is working on controllers_, so the
        // two never touch the same map.
        return AnimationController::Parse(document, file, [this](std::string_view clip) { return Clip(clip); });
      });
}

}  // namespace platform
