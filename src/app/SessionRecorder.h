#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/Recording.h"
#include "app/RecordingWriter.h"
#include "app/RunOptions.h"
#include "platform/core/WorldSystem.h"

namespace platform {
class World;
}

namespace app {

// Records a session as it is played (--record FILE): a world system that, at
// the end of every frame, writes what the frame was given (its real time
// step, the screen, the window's focus) and the input it got, as Recording
// describes. The window's focus and minimising are the window loop's to tell
// (NoteWindow) before each frame; a run without a window keeps the focus.
//
// A write that fails is logged once, the recording stops and play goes on.
class SessionRecorder final : public platform::WorldSystem {
 public:
  // What a recording of the run starts from, taken once the world is set up
  // and before its first frame: the seed, the first scene and asset folder,
  // the screen, the service settings, the journal's last line, the store's
  // entries and the asset files' identity. `input` names what plays the run.
  [[nodiscard]] static Recording::Header HeaderOf(platform::World& world, const RunOptions& options, bool window,
                                                  std::string input);

  // Writes the header at once; Failure tells whether the file can be written.
  SessionRecorder(const std::filesystem::path& file, const Recording::Header& header);

  // The window's state at the start of the frames from now on.
  void NoteWindow(bool focused, bool minimised) noexcept;
  void Step(platform::World& world) override;
  // The end line, once the run has ended as it should.
  void Finish(const platform::World& world);

  // Why the file could not be written; empty while all is well.
  [[nodiscard]] const std::string& Failure() const noexcept { return writer_.Failure(); }
  // The debug inspector's status line: "REC session.jsonl, 1234 frames".
  [[nodiscard]] std::vector<std::string> StatusLines() const;

 private:
  std::string fileName_;
  RecordingWriter writer_;
  bool focused_ = true;
  bool minimised_ = false;
  bool failureLogged_ = false;
};

}  // namespace app
