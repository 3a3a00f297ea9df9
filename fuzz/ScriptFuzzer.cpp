// The input-script parser and player, fed --script files as a tester's typo
// or a truncated write might leave them.
//
// Each input is one file. One that does not load must be refused with a
// LoadError naming it. One that loads is played, with the clicks and aims
// carried out as a run carries them out, on the game from its start screen
// for a few seconds of headless frames. A script of pointer, key, release and
// wait events only must have finished once the latest time its events wait
// for has passed, whatever the frames in between.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "app/GameStatics.h"
#include "app/GameTypes.h"
#include "app/Script.h"
#include "app/ScriptAim.h"
#include "app/ScriptClick.h"
#include "app/ScriptPlayer.h"
#include "platform/core/LoadError.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene_io/SceneLoader.h"
#include "support/TemporaryDirectory.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 30.0;
constexpr int kFrames = 240;

// The real time by which a script of plain events is sure to have finished
// when polled every kFrameSeconds; unset when it has a click or an aim, which
// take as long as the game makes them.
std::optional<double> PlainScriptDeadline(const app::Script& script) {
  double finished = 0.0;
  for (const app::ScriptEvent& event : script.Events()) {
    if (event.kind == app::ScriptEvent::Kind::Click || event.kind == app::ScriptEvent::Kind::Aim) return std::nullopt;
    const bool waits = event.at || event.kind == app::ScriptEvent::Kind::Wait;
    // An event that waits for nothing finishes in the frame of the one before it.
    if (waits) finished = std::max(event.at.value_or(0.0), finished + event.wait) + kFrameSeconds;
  }
  return finished + kFrameSeconds;
}

void Play(app::Script script, platform::Log& log) {
  const std::optional<double> deadline = PlainScriptDeadline(script);
  const app::GameStatics::RunScope statics;
  platform::SceneLoader loader(app::GameTypes::AssetFolders({}));
  platform::World world(log, 1);
  app::GameTypes::RegisterAll(world.Types());
  world.SetSceneSource(&loader);
  app::ScriptPlayer player(std::move(script), log);
  player.SetActionHandler(app::ScriptEvent::Kind::Click, std::make_unique<app::ScriptClick>(world));
  player.SetActionHandler(app::ScriptEvent::Kind::Aim, std::make_unique<app::ScriptAim>(world));
  world.SetInputSource(&player);
  world.LoadSceneNow("start");
  for (int frame = 0; frame < kFrames && !player.Finished() && !world.QuitRequested(); ++frame) {
    world.Frame(kFrameSeconds);
  }
  if (deadline && *deadline <= world.GetTime().RealTime() && !world.QuitRequested() && !player.Finished()) {
    std::fprintf(stderr, "a script of plain events due by %.3f s had not finished at %.3f s\n", *deadline,
                 world.GetTime().RealTime());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const testsupport::TemporaryDirectory folder;
  const std::filesystem::path file =
      folder.Write("script.json", std::string_view(reinterpret_cast<const char*>(data), size));
  platform::Log log(platform::Log::Options{.toStandardError = false});
  std::optional<app::Script> script;
  try {
    script.emplace(app::Script::Load(file));
  } catch (const platform::LoadError& error) {
    if (error.File() != file.string() || error.Problem().empty()) {
      std::fprintf(stderr, "a refused script's message does not name its file and the fault: \"%s\"\n", error.what());
      std::abort();
    }
    return 0;
  }
  Play(*std::move(script), log);
  return 0;
}
