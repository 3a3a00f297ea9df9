#include "app/GameRun.h"

#include <memory>
#include <ostream>
#include <random>

#include "app/GameServices.h"
#include "app/GameTypes.h"
#include "app/Script.h"
#include "app/ScriptClick.h"
#include "app/ScriptPlayer.h"
#include "platform/core/LoadError.h"
#include "platform/core/Log.h"
#include "platform/core/TreeDump.h"
#include "platform/core/World.h"
#include "platform/scene_io/AssetPaths.h"
#include "platform/scene_io/SceneLoader.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/SqliteStore.h"

namespace app {
namespace {

constexpr const char* kGameName = "sniper";

bool RunIsOver(const RunOptions& options, const platform::World& world, const ScriptPlayer* player) {
  if (world.QuitRequested()) return true;
  const platform::Time& time = world.GetTime();
  if (options.frames && time.FrameCount() >= *options.frames) return true;
  if (options.seconds && time.RealTime() + 1e-9 >= *options.seconds) return true;
  return player != nullptr && !options.frames && !options.seconds && player->Finished();
}

}  // namespace

int GameRun::Run(const RunOptions& options, std::ostream& out, std::ostream& err) {
  std::optional<platform::Log> opened;
  try {
    opened.emplace(platform::Log::Options{.toStandardError = true, .filePath = options.logFile.string()});
  } catch (const std::exception& error) {
    err << "sniper: --log " << options.logFile.string() << ": cannot be written: " << error.what() << '\n';
    return 2;
  }
  platform::Log& log = *opened;
  // Until the game has its window, a windowed run plays headless, and for a
  // bounded time when nothing else bounds it, so that it cannot spin forever.
  constexpr double kWindowlessSeconds = 10.0;
  const bool unbounded = !options.frames && !options.seconds && options.script.empty();
  RunOptions limits = options;
  if (!options.headless) {
    if (unbounded) limits.seconds = kWindowlessSeconds;
    log.Warn("sniper: this build has no window yet; running headless{}",
             unbounded ? " for 10 s of frames" : "");
  }

  std::optional<ScriptPlayer> player;
  if (!options.script.empty()) {
    try {
      player.emplace(Script::Load(options.script), log);
    } catch (const platform::LoadError& error) {
      err << "sniper: " << error.what() << '\n';
      return 2;
    }
  }

  const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
  if (!options.seed) log.Info("seed {} (pass --seed {} to replay this run)", seed, seed);

  const std::filesystem::path dataDirectory =
      options.dataDirectory.empty() ? platform::DefaultDataDirectory(kGameName) : options.dataDirectory;
  platform::SqliteStore store(dataDirectory, log);
  platform::World world(log, seed);
  world.SetStore(store);
  GameTypes::RegisterAll(world.Types());
  GameServices::Install(world, options, dataDirectory);
  platform::SceneLoader loader(GameTypes::AssetFolders(options.extraAssets));
  world.SetSceneSource(&loader);
  if (player) {
    player->SetActionHandler(ScriptEvent::Kind::Click, std::make_unique<ScriptClick>(world));
    world.SetInputSource(&*player);
  }

  try {
    world.LoadSceneNow(options.scene);
  } catch (const platform::LoadError& error) {
    err << "sniper: the first scene cannot be loaded: " << error.what() << '\n';
    return 2;
  }

  // With no limit and no script, a headless run goes on until the game quits.
  while (!RunIsOver(limits, world, player ? &*player : nullptr)) world.Frame(options.frameTime);

  if (options.dumpTree) platform::TreeDump::Write(world, out);
  return 0;
}

}  // namespace app
