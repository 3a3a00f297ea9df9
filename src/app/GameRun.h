#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

#include "app/AutoPlayer.h"
#include "app/GameStatics.h"
#include "app/RunOptions.h"
#include "app/Screenshot.h"
#include "app/ScriptPlayer.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/FrameDrawer.h"
#include "platform/render/Window.h"
#include "platform/scene_io/SceneLoader.h"
#include "platform/store/SqliteStore.h"

namespace app {

class SessionRecorder;

// One run of the game as the command line asked: sets up the log, the store,
// the world and its first scene, then runs frames until the run is over.
class GameRun {
 public:
  // Exit status 0 for a run that ended as asked (including the game's quit),
  // 2 for a script or first scene that cannot be used, or a --record file
  // that cannot be written. A replay (options.replay) plays its recorded
  // frames instead of the clock's and the input source's.
  static int Run(const RunOptions& options, std::ostream& out, std::ostream& err);

 private:
  GameRun(const RunOptions& options, std::ostream& out, std::ostream& err);

  // The steps of a run, in order. One that returns false has said on err why
  // the run cannot go on, and the run ends with status 2.
  [[nodiscard]] bool OpenLog();
  void OpenWindow();
  [[nodiscard]] bool LoadScript();
  void OpenWorld();
  void ChooseInput();
  [[nodiscard]] bool OpenDrawer();
  [[nodiscard]] bool OpenAudio();
  [[nodiscard]] bool StartRecording();
  [[nodiscard]] bool LoadFirstScene();
  void RunFrames();
  [[nodiscard]] int Finish();

  const RunOptions& options_;
  std::ostream& out_;
  std::ostream& err_;
  // In the order the steps make them, so that they go in the reverse: the
  // drawer and the players before the world, the world before its store, the
  // log last. Each step makes its own, so a run that stops early opens nothing
  // after the step that stopped it.
  std::optional<platform::Log> log_;
  RunOptions limits_;
  std::unique_ptr<platform::Window> window_;
  std::optional<ScriptPlayer> player_;
  std::filesystem::path dataDirectory_;
  std::optional<platform::SqliteStore> store_;
  std::optional<GameStatics::RunScope> statics_;
  std::optional<platform::World> world_;
  std::optional<platform::SceneLoader> loader_;
  std::optional<AutoPlayer> bot_;
  std::optional<Screenshot> shot_;
  std::unique_ptr<platform::FrameDrawer> drawer_;
  // The world's own system once StartRecording has made it; null: not recording.
  SessionRecorder* recorder_ = nullptr;
};

}  // namespace app
