#include "app/GameRun.h"

#include <chrono>
#include <memory>
#include <ostream>
#include <random>
#include <thread>

#include "app/AutoPlayer.h"
#include "app/AwayHold.h"
#include "app/GameAudio.h"
#include "app/GameServices.h"
#include "app/GameStatics.h"
#include "app/GameTypes.h"
#include "app/OffscreenShooter.h"
#include "app/RecordingPlayer.h"
#include "app/Screenshot.h"
#include "app/Script.h"
#include "app/ScriptAim.h"
#include "app/ScriptClick.h"
#include "app/ScriptPlayer.h"
#include "app/SessionRecorder.h"
#include "app/WindowClock.h"
#include "app/WindowPresenter.h"
#include "flow/ScenesManager.h"
#include "platform/core/LoadError.h"
#include "platform/core/TreeDump.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"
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
                 const Screenshot* shot, bool windowIsInput, SessionRecorder* recorder) {
  WindowClock clock;
  AwayHold away;
  while (!RunIsOver(limits, world, player, shot) && !window.CloseRequested()) {
    // A script or the automated player plays the input; the window's own events still need handling.
    if (!windowIsInput) window.PumpEvents(nullptr);
    world.GetInput().SetScreenSize(glm::vec2(window.DrawableSize()));
    away.Follow(world.GetTime(), window.Hidden() || !window.Focused());
    if (recorder != nullptr) recorder->NoteWindow(window.Focused(), window.Hidden());
    world.Frame(clock.NextStep());
    // Nothing is drawn while minimised, so vsync does not pace the loop.
    if (window.Hidden()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// A replay in a window: the recorded frames at their recorded pace. The
// window only shows them; its own input and focus take no part.
void RunReplayWindowed(platform::World& world, platform::Window& window, const RunOptions& limits,
                       const Screenshot* shot, RecordingPlayer& replay) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  while (!RunIsOver(limits, world, nullptr, shot) && !window.CloseRequested()) {
    window.PumpEvents(nullptr);
    replay.PlayFrame(world);
    std::this_thread::sleep_until(
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(replay.RealTimePlayed())));
  }
}

// What plays the run, as a recording's header names it.
std::string InputName(bool script, bool bot, bool window) {
  if (script) return "script";
  if (bot) return "bot";
  return window ? "window" : "none";
}

}  // namespace

int GameRun::Run(const RunOptions& options, std::ostream& out, std::ostream& err) {
  GameRun run(options, out, err);
  if (!run.OpenLog()) return 2;
  run.OpenWindow();
  if (!run.LoadScript()) return 2;
  run.OpenWorld();
  run.ChooseInput();
  if (!run.OpenDrawer() || !run.OpenAudio() || !run.StartRecording() || !run.LoadFirstScene()) return 2;
  run.RunFrames();
  return run.Finish();
}

GameRun::GameRun(const RunOptions& options, std::ostream& out, std::ostream& err)
    : options_(options), out_(out), err_(err), limits_(options) {}

bool GameRun::OpenLog() {
  try {
    log_.emplace(platform::Log::Options{.toStandardError = true, .filePath = options_.logFile.string()});
  } catch (const std::exception& error) {
    err_ << "sniper: --log " << options_.logFile.string() << ": cannot be written: " << error.what() << '\n';
    return false;
  }
  return true;
}

// Where no display can be opened a windowed run plays headless, and for a
// bounded time when nothing else bounds it, so that it cannot spin forever.
void GameRun::OpenWindow() {
  if (options_.headless) return;
  try {
    window_ = std::make_unique<platform::Window>(platform::Window::Options{.title = kGameName});
  } catch (const platform::RenderError& error) {
    constexpr double kWindowlessSeconds = 10.0;
    const bool unbounded = !options_.frames && !options_.seconds && options_.script.empty() &&
                           options_.screenshot.empty() && !options_.levels;
    platform::ModuleLog(*log_, "sniper")
        .Warn("no window can be opened ({}); running headless{}", error.what(), unbounded ? " for 10 s of frames" : "");
    if (unbounded) limits_.seconds = kWindowlessSeconds;
  }
}

bool GameRun::LoadScript() {
  if (options_.script.empty()) return true;
  try {
    player_.emplace(Script::Load(options_.script), *log_);
  } catch (const platform::LoadError& error) {
    err_ << "sniper: " << error.what() << '\n';
    return false;
  }
  return true;
}

void GameRun::OpenWorld() {
  const std::uint32_t seed = options_.seed ? *options_.seed : std::random_device{}();
  if (!options_.seed) log_->Info("seed {} (pass --seed {} to replay this run)", seed, seed);

  dataDirectory_ = options_.dataDirectory.empty() ? platform::DefaultDataDirectory(kGameName) : options_.dataDirectory;
  store_.emplace(dataDirectory_, *log_);
  statics_.emplace();
  world_.emplace(*log_, seed);
  world_->SetStore(*store_);
  for (const auto& [key, value] : options_.playerSettings) store_->SetInt(key, value);
  GameTypes::RegisterAll(world_->Types());
  GameServices::Install(*world_, options_, dataDirectory_);
  loader_.emplace(GameTypes::AssetFolders(options_.extraAssets));
  world_->SetSceneSource(&*loader_);
}

void GameRun::ChooseInput() {
  if (options_.replay) {
    world_->GetInput().SetScreenSize(options_.replay->Recorded().GetHeader().screen);
    world_->SetInputSource(options_.replay.get());
  } else if (player_) {
    player_->SetActionHandler(ScriptEvent::Kind::Click, std::make_unique<ScriptClick>(*world_));
    player_->SetActionHandler(ScriptEvent::Kind::Aim, std::make_unique<ScriptAim>(*world_));
    world_->SetInputSource(&*player_);
  } else if (options_.bot) {
    bot_.emplace(*world_, AutoPlayer::Options{.levels = options_.levels, .expectWin = options_.expectWin}, out_);
    world_->SetInputSource(&*bot_);
  } else if (window_) {
    world_->SetInputSource(window_.get());
  }
}

bool GameRun::OpenDrawer() {
  if (!options_.screenshot.empty()) shot_.emplace(options_.screenshot, options_.screenshotAt);
  try {
    if (window_) {
      drawer_ = std::make_unique<WindowPresenter>(*window_, shot_ ? &*shot_ : nullptr);
    } else if (shot_) {
      drawer_ = std::make_unique<OffscreenShooter>(*shot_, glm::ivec2(world_->GetInput().ScreenSize()));
    }
  } catch (const platform::RenderError& error) {
    err_ << "sniper: " << (shot_ ? "--screenshot " + options_.screenshot.string() + ": " : "") << error.what() << '\n';
    return false;
  }
  platform::RenderResources::Of(*world_).SetFrameDrawer(drawer_.get());
  return true;
}

bool GameRun::OpenAudio() {
  return GameAudio::Install(*world_, options_, window_ != nullptr, loader_->Paths(), err_);
}

// The header is taken before the first scene loads, which already reads and writes the store.
bool GameRun::StartRecording() {
  if (options_.record.empty()) return true;
  auto recorder = std::make_unique<SessionRecorder>(
      options_.record, SessionRecorder::HeaderOf(*world_, options_, window_ != nullptr,
                                                  InputName(player_.has_value(), bot_.has_value(), window_ != nullptr)));
  if (!recorder->Failure().empty()) {
    err_ << "sniper: --record: " << recorder->Failure() << '\n';
    return false;
  }
  recorder_ = &static_cast<SessionRecorder&>(world_->AddSystem(platform::FrameStage::Render, std::move(recorder)));
  return true;
}

bool GameRun::LoadFirstScene() {
  ScenesManager::StartAtScene(*world_, options_.scene);
  try {
    world_->LoadSceneNow(options_.scene);
  } catch (const platform::LoadError& error) {
    err_ << "sniper: the first scene cannot be loaded: " << error.what() << '\n';
    return false;
  }
  return true;
}

void GameRun::RunFrames() {
  ScriptPlayer* playing = player_ ? &*player_ : nullptr;
  const Screenshot* shooting = shot_ ? &*shot_ : nullptr;
  if (window_ && options_.replay) {
    RunReplayWindowed(*world_, *window_, limits_, shooting, *options_.replay);
  } else if (window_) {
    RunWindowed(*world_, *window_, limits_, playing, shooting, !player_ && !bot_, recorder_);
  } else {
    // With no limit, no script and no screenshot, a headless run goes on until the game, or its player, quits.
    while (!RunIsOver(limits_, *world_, playing, shooting)) {
      if (options_.replay) {
        options_.replay->PlayFrame(*world_);
      } else {
        world_->Frame(options_.frameTime);
      }
    }
  }
}

int GameRun::Finish() {
  if (recorder_ != nullptr) recorder_->Finish(*world_);
  platform::RenderResources::Of(*world_).SetFrameDrawer(nullptr);
  if (options_.dumpTree) platform::TreeDump::Write(*world_, out_);
  if (bot_ && bot_->Failed()) return 1;
  if (shot_ && !shot_->Failure().empty()) {
    err_ << "sniper: --screenshot: " << shot_->Failure() << '\n';
    return 2;
  }
  if (shot_ && !shot_->Taken()) {
    err_ << "sniper: --screenshot " << options_.screenshot.string() << ": the run ended at "
         << world_->GetTime().RealTime() << " s, before --at " << options_.screenshotAt << " s; nothing was written\n";
    return 1;
  }
  return 0;
}

}  // namespace app
