// The scene and prefab loader, fed files as a level designer's slip or a
// damaged disk might leave them.
//
// Each input is one file, written both as scenes/fuzzed.json and as
// prefabs/fuzzed.json of an asset folder searched before the game's own, so it
// can instantiate the game's prefabs and name its clips, controllers and
// materials. Both are checked as `sniper check-assets` checks them. A scene
// that passes is then loaded for real into a world that knows every game type,
// played for a few frames, and any level controller in it is asked what its
// scene lacks: a file the check lets through must load and run.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameStatics.h"
#include "app/GameTypes.h"
#include "app/LevelSceneCheck.h"
#include "platform/core/LoadError.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene_io/JsonFile.h"
#include "platform/scene_io/SceneLoader.h"
#include "support/TemporaryDirectory.h"

namespace {

constexpr std::string_view kName = "fuzzed";
constexpr int kFrames = 10;
constexpr double kFrameSeconds = 1.0 / 30.0;

// A problem must say where it is: a file, and the reason.
void RequireNamed(const std::vector<platform::LoadError>& problems) {
  for (const platform::LoadError& problem : problems) {
    if (problem.File().empty() || problem.Problem().empty()) {
      std::fprintf(stderr, "a load problem without its file or its reason: \"%s\"\n", problem.what());
      std::abort();
    }
  }
}

void PlayScene(platform::SceneLoader& loader, platform::Log& log, std::string_view text) {
  platform::World world(log, 1);
  app::GameTypes::RegisterAll(world.Types());
  world.SetSceneSource(&loader);
  try {
    world.LoadSceneNow(kName);
  } catch (const platform::LoadError& error) {
    std::fprintf(stderr, "the scene passed its check, and then its load failed: %s\n", error.what());
    std::abort();
  }
  for (int frame = 0; frame < kFrames && !world.QuitRequested(); ++frame) world.Frame(kFrameSeconds);
  (void)app::LevelSceneCheck::Problems(world, kName, platform::JsonFile::Parse(std::string(text), "fuzzed"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const testsupport::TemporaryDirectory folder;
  folder.Write("scenes/" + std::string(kName) + ".json", text);
  folder.Write("prefabs/" + std::string(kName) + ".json", text);

  const app::GameStatics::RunScope statics;
  platform::Log log(platform::Log::Options{.toStandardError = false});
  platform::SceneLoader loader(app::GameTypes::AssetFolders(folder.Path()));
  std::vector<platform::LoadError> sceneProblems;
  {
    platform::World world(log, 1);
    app::GameTypes::RegisterAll(world.Types());
    world.SetSceneSource(&loader);
    RequireNamed(loader.CheckPrefab(world, kName));
    sceneProblems = loader.CheckScene(world, kName);
    RequireNamed(sceneProblems);
  }
  if (sceneProblems.empty()) PlayScene(loader, log, text);
  return 0;
}
