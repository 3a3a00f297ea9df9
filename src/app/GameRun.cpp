#include "app/GameRun.h"

#include <chrono>
#include <memory>
#include <ostream>
#include <random>
#include <thread>

#include "app/AutoPlayer.h"
#include "app/GameServices.h"
#include "app/GameStatics.h"
#include "app/GameTypes.h"
#include "app/OffscreenShooter.h"
#include "app/Screenshot.h"
#include "app/Script.h"
#include "app/ScriptAim.h"
#include "app/ScriptClick.h"
#include "app/ScriptPlayer.h"
#include "app/WindowPresenter.h"
#include "platform/core/LoadError.h"
#include "platform/core/TreeDump.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/RenderError.h"
#include "platform/render/RenderResources.h"
#include "platform/render/Window.h"
#include "platform/scene_io/AssetPaths.h"
#include "platform/scene_io/SceneLoader.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/SqliteStore.h"

namespace app {
namespace {

constexpr const char* kGameName = "sniper";

bool RunIsOver(const RunOptions& options, const platform::World& world, const ScriptPlayer* player,
               const Screenshot* shot) {
  if (world.QuitRequested()) return true;
  const platform::Time& time = world.GetTime();
  if (options.frames && time.FrameCount() >= *options.frames) return true;
  if (options.seconds && time.RealTime() + 1e-9 >= *options.seconds) return true;
  if (options.frames || options.seconds) return false;
  if (player != nullptr) return player->Finished() && (shot == nullptr || shot->Taken());
  // With nothing else to end it, a run that takes a screenshot ends with it.
  return shot != nullptr && shot->Taken();
}

// Frames at the real pace of the clock until the run is over or the window
// closes. The game clock is held while the window is minimised or has lost
// the focus; it keeps drawing while it is visible.
void RunWindowed(platform::World& world, platform::Window& window, const RunOptions& limits, ScriptPlayer* player,
                 const Screenshot* shot, bool windowIsInput) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  bool held = false;
  while (!RunIsOver(limits, world, player, shot) && !window.CloseRequested()) {
    // A script or the automated player plays the input; the window's own events still need handling.
    if (!windowIsInput) window.PumpEvents(nullptr);
    world.GetInput().SetScreenSize(glm::vec2(window.DrawableSize()));
    const bool away = window.Hidden() || !window.Focused();
    if (away != held) {
      if (away) {
        world.GetTime().HoldGameClock();
      } else {
        world.GetTime().ReleaseGameClock();
      }
      held = away;
    }
    const Clock::time_point now = Clock::now();
    world.Frame(std::chrono::duration<double>(now - last).count());
    last = now;
    // Nothing is drawn while minimised, so vsync does not pace the loop.
    if (window.Hidden()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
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
  RunOptions limits = options;
  // Where no display can be opened a windowed run plays headless, and for a
  // bounded time when nothing else bounds it, so that it cannot spin forever.
  std::unique_ptr<platform::Window> window;
  if (!options.headless) {
    try {
      window = std::make_unique<platform::Window>(platform::Window::Options{.title = kGameName});
    } catch (const platform::RenderError& error) {
      constexpr double kWindowlessSeconds = 10.0;
      const bool unbounded = !options.frames && !options.seconds && options.script.empty() &&
                             options.screenshot.empty() && !options.levels;
      log.Warn("sniper: no window can be opened ({}); running headless{}", error.what(),
               unbounded ? " for 10 s of frames" : "");
      if (unbounded) limits.seconds = kWindowlessSeconds;
    }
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
  const GameStatics::RunScope statics;
  platform::World world(log, seed);
  world.SetStore(store);
  GameTypes::RegisterAll(world.Types());
  GameServices::Install(world, options, dataDirectory);
  platform::SceneLoader loader(GameTypes::AssetFolders(options.extraAssets));
  world.SetSceneSource(&loader);
  std::optional<AutoPlayer> bot;
  if (player) {
    player->SetActionHandler(ScriptEvent::Kind::Click, std::make_unique<ScriptClick>(world));
    player->SetActionHandler(ScriptEvent::Kind::Aim, std::make_unique<ScriptAim>(world));
    world.SetInputSource(&*player);
  } else if (options.bot) {
    bot.emplace(world, AutoPlayer::Options{.levels = options.levels, .expectWin = options.expectWin}, out);
    world.SetInputSource(&*bot);
  } else if (window) {
    world.SetInputSource(window.get());
  }

  std::optional<Screenshot> shot;
  if (!options.screenshot.empty()) shot.emplace(options.screenshot, options.screenshotAt);
  std::unique_ptr<platform::FrameDrawer> drawer;
  try {
    if (window) {
      drawer = std::make_unique<WindowPresenter>(*window, shot ? &*shot : nullptr);
    } else if (shot) {
      drawer = std::make_unique<OffscreenShooter>(*shot, glm::ivec2(world.GetInput().ScreenSize()));
    }
  } catch (const platform::RenderError& error) {
    err << "sniper: " << (shot ? "--screenshot " + options.screenshot.string() + ": " : "") << error.what() << '\n';
    return 2;
  }
  platform::RenderResources::Of(world).SetFrameDrawer(drawer.get());

  try {
    world.LoadSceneNow(options.scene);
  } catch (const platform::LoadError& error) {
    err << "sniper: the first scene cannot be loaded: " << error.what() << '\n';
    return 2;
  }

  ScriptPlayer* playing = player ? &*player : nullptr;
  const Screenshot* shooting = shot ? &*shot : nullptr;
  if (window) {
    RunWindowed(world, *window, limits, playing, shooting, !player && !bot);
  } else {
    // With no limit, no script and no screenshot, a headless run goes on until the game, or its player, quits.
    while (!RunIsOver(limits, world, playing, shooting)) world.Frame(options.frameTime);
  }
  platform::RenderResources::Of(world).SetFrameDrawer(nullptr);

  if (options.dumpTree) platform::TreeDump::Write(world, out);
  if (bot && bot->Failed()) return 1;
  if (shot && !shot->Failure().empty()) {
    err << "sniper: --screenshot: " << shot->Failure() << '\n';
    return 2;
  }
  if (shot && !shot->Taken()) {
    err << "sniper: --screenshot " << options.screenshot.string() << ": the run ended at " << world.GetTime().RealTime()
        << " s, before --at " << options.screenshotAt << " s; nothing was written\n";
    return 1;
  }
  return 0;
}

}  // namespace app
