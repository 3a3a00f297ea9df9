#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RecordedFrame.h"
#include "app/Recording.h"

namespace app {

// Writes a recording (the format is described with Recording) as the run
// goes: the header at once, then the frames, each line flushed as it is
// written. Frames without input gather into one "idle" line and frames that
// only move the pointer into one "moves" line, each covering at most a second
// of real time, so a crash loses no more than the last second.
//
// A failed write is kept (Failure) and nothing more is written; the run is
// not stopped for it.
class RecordingWriter {
 public:
  // Replaces the file. Check Failure for whether it could be written.
  RecordingWriter(const std::filesystem::path& file, const Recording::Header& header);

  void Add(const RecordedFrame& frame);
  // Writes what is gathered and the end line; nothing is added after it.
  void Finish(const Recording::End& end);

  [[nodiscard]] std::int64_t Frames() const noexcept { return frames_; }
  // Why the file could not be written; empty while all is well.
  [[nodiscard]] const std::string& Failure() const noexcept { return failure_; }

 private:
  enum class Gathering { Nothing, Idle, Moves };

  // The line's "dt", "screen", "focus" and "minimised" where `frame` differs
  // from what the lines so far hold; takes them on as what they hold.
  [[nodiscard]] nlohmann::ordered_json ChangesFor(const RecordedFrame& frame);
  void WriteGathered();
  void WriteLine(const nlohmann::ordered_json& line);

  std::string fileName_;
  std::ofstream out_;
  std::string failure_;
  std::int64_t frames_ = 0;
  bool finished_ = false;
  // What the written lines hold from now on; dt unknown until the first frame.
  bool stepKnown_ = false;
  RecordedFrame state_;
  // The line being gathered.
  Gathering gathering_ = Gathering::Nothing;
  nlohmann::ordered_json gathered_;
  std::int64_t idleFrames_ = 0;
  nlohmann::ordered_json moves_;
  double gatheredSeconds_ = 0.0;
};

}  // namespace app
