#include "app/AssetCheck.h"

#include <ostream>

#include "app/GameStatics.h"
#include "app/GameTypes.h"
#include "app/LevelSceneCheck.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/SoundFile.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/MaterialFile.h"
#include "platform/render/MeshFile.h"
#include "platform/scene_io/JsonFile.h"
#include "platform/scene_io/SceneLoader.h"

namespace app {

namespace {

// Each scene is loaded again in a world of its own, and asked what a level
// scene, or a scene that holds a level controller, lacks.
std::vector<std::string> LevelProblems(platform::SceneLoader& loader, platform::Log& log, const std::string& scene) {
  // The level registers itself and its HUD in the game's shared state; none of it may outlive this world.
  const GameStatics::RunScope statics;
  platform::World world(log);
  GameTypes::RegisterAll(world.Types());
  world.SetSceneSource(&loader);
  try {
    world.LoadSceneNow(scene);
  } catch (const platform::LoadError& problem) {
    return {problem.what()};
  }
  const std::string relative = "scenes/" + scene + ".json";
  try {
    return LevelSceneCheck::Problems(world, scene, platform::JsonFile::Read(*loader.Paths().Find(relative), relative));
  } catch (const platform::LoadError& problem) {
    return {problem.what()};
  }
}

}  // namespace

int AssetCheck::Run(const std::filesystem::path& extraAssets, std::ostream& out, std::ostream& err) {
  platform::Log log(platform::Log::Options{.toStandardError = false});
  platform::World world(log);
  GameTypes::RegisterAll(world.Types());
  platform::SceneLoader loader(GameTypes::AssetFolders(extraAssets));
  world.SetSceneSource(&loader);

  std::size_t files = 0;
  std::size_t problems = 0;
  auto report = [&](const std::vector<platform::LoadError>& found) {
    ++files;
    problems += found.size();
    for (const platform::LoadError& problem : found) err << problem.what() << '\n';
  };
  for (const std::string& scene : loader.Paths().List("scenes", ".json")) {
    const std::string name = std::filesystem::path(scene).stem().string();
    const std::vector<platform::LoadError> found = loader.CheckScene(world, name);
    report(found);
    if (found.empty()) {
      for (const std::string& problem : LevelProblems(loader, log, name)) {
        ++problems;
        err << problem << '\n';
      }
    }
  }
  for (const std::string& prefab : loader.Paths().List("prefabs", ".json")) {
    report(loader.CheckPrefab(world, std::filesystem::path(prefab).stem().string()));
  }
  // Asset files that stand alone: read each whole, keep its first fault. A
  // faulty clip is reported for itself and again for each controller that
  // names it, there under the state that names it.
  auto check = [&](std::string_view folder, auto&& read) {
    for (const std::string& relative : loader.Paths().List(folder, ".json")) {
      try {
        read(std::filesystem::path(relative).stem().string(), relative);
        report({});
      } catch (const platform::LoadError& problem) {
        report({problem});
      }
    }
  };
  check("materials", [&](const std::string& name, const std::string& relative) {
    return platform::MaterialFile::Read(*loader.Paths().Find(relative), name, relative);
  });
  check("meshes", [&](const std::string&, const std::string& relative) {
    return platform::MeshFile::Read(*loader.Paths().Find(relative), relative);
  });
  check("sounds", [&](const std::string&, const std::string& relative) {
    return platform::SoundFile::Read(*loader.Paths().Find(relative), relative);
  });
  platform::AnimationLibrary& animations = platform::AnimationSystem::Of(world).Library();
  check("clips", [&](const std::string& name, const std::string&) { return animations.Clip(name); });
  check("controllers", [&](const std::string& name, const std::string&) { return animations.Controller(name); });
  out << "check-assets: " << files << " files, " << problems << (problems == 1 ? " problem" : " problems") << '\n';
  return problems == 0 ? 0 : 2;
}

}  // namespace app
