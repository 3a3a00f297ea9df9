/*
 * Captures a session for later replay: HeaderOf gathers the state the run starts from, Step adds
 * one frame to the writer, and Finish closes with the totals and the final store. NoteWindow only
 * sets the flags that later Steps copy into their frames, so it has to come before the Step it is
 * meant for.
 */
#include "app/SessionRecorder.h"

#include "app/AssetIdentity.h"
#include "app/GameTypes.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"
#include "platform/sdk/AnalyticsJournal.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/store/KeyValueStore.h"

namespace app {

Recording::Header SessionRecorder::HeaderOf(platform::World& world, const RunOptions& options, bool window,
                                            std::string input) {
  Recording::Header header;
  header.seed = world.Seed();
  header.scene = options.scene;
  // Made absolute so that the recorded folder does not depend on the directory the game was
  // started from. With no extra assets the field stays empty.
  if (!options.extraAssets.empty()) header.assetFolder = std::filesystem::absolute(options.extraAssets);
  header.screen = world.GetInput().ScreenSize();
  header.window = window;
  header.input = std::move(input);
  header.settings = platform::ServiceSettings::Of(world).Values();
  header.journalSequence = platform::AnalyticsJournal::Of(world).LastSequence();
  header.store = world.Store().Entries();
  header.assets = AssetIdentity::Of(GameTypes::AssetFolders(options.extraAssets));
  return header;
}

SessionRecorder::SessionRecorder(const std::filesystem::path& file, const Recording::Header& header)
    : fileName_(file.filename().string()), writer_(file, header) {}

void SessionRecorder::NoteWindow(bool focused, bool minimised) noexcept {
  focused_ = focused;
  minimised_ = minimised;
}

void SessionRecorder::Step(platform::World& world) {
  const platform::Input& input = world.GetInput();
  // The unscaled step is recorded because replay runs on real time, whatever the game clock's
  // scale was.
  writer_.Add(RecordedFrame{.realDelta = world.GetTime().UnscaledDeltaTime(),
                            .screen = input.ScreenSize(),
                            .focused = focused_,
                            .minimised = minimised_,
                            .events = input.FrameEvents()});
  // The writer's failure is looked at after every frame, so the flag is what keeps the log to a
  // single line.
  if (!writer_.Failure().empty() && !failureLogged_) {
    platform::ModuleLog(world.GetLog(), "record")
        .Error("{}; the recording stops here and the game goes on", writer_.Failure());
    failureLogged_ = true;
  }
}

void SessionRecorder::Finish(const platform::World& world) {
  writer_.Finish(
      {.frames = writer_.Frames(), .realTime = world.GetTime().RealTime(), .store = world.Store().Entries()});
}

std::vector<std::string> SessionRecorder::StatusLines() const {
  // A failure replaces the frame count, so the status does not look like a recording still under
  // way.
  if (!writer_.Failure().empty()) return {"REC stopped: " + writer_.Failure()};
  const std::int64_t frames = writer_.Frames();
  return {"REC " + fileName_ + ", " + std::to_string(frames) + (frames == 1 ? " frame" : " frames")};
}

}  // namespace app
