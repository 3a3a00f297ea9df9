#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/sdk/AnalyticsParameters.h"

namespace platform {

class World;

// Where the local analytics services put what they are told: one JSON object
// a line, flushed as it is written, in `analytics.jsonl` in the data directory:
//   {"seq":7,"service":"events","name":"level_start","params":[["level","int",1],...]}
// `service` is "events" for event analytics and "social" for app events,
// which have no "params". Each parameter is [key, type, value] with type
// "int", "float", "bool" or "string", in the order the event added them.
//
// `seq` goes on from the last line already in the file, so every line of the
// file has its own number across runs. A file that cannot be written (a data
// directory that is not there or is read-only) is reported once, when the
// journal is made, and a write that fails later once, when it fails; from
// then on the run's lines are kept in memory, and the game goes on: analytics
// never stops play.
//
// A world system so that both services write through one sequence; a world
// given no file (a test's) keeps the lines in memory instead.
class AnalyticsJournal final : public WorldSystem {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  // The highest line number the journal carries on from: the largest whole
  // number a reader that holds JSON numbers as doubles keeps exactly. A file or
  // recording claiming more is not one of ours, and counting on from near the
  // top of a 64-bit number would overflow.
  static constexpr std::int64_t kHighestSequence = (std::int64_t{1} << 53) - 1;

  explicit AnalyticsJournal(World& world) noexcept : world_(world) {}
  AnalyticsJournal(World& world, std::filesystem::path file);
  [[nodiscard]] static AnalyticsJournal& Of(World& world);

  // Null parameters: the line has no "params" at all.
  void Append(std::string_view service, std::string_view name, const AnalyticsParameters* parameters);

  // One JSON line, without its line end.
  [[nodiscard]] static std::string FormatLine(std::int64_t sequence, std::string_view service, std::string_view name,
                                              const AnalyticsParameters* parameters);

  // The number of the last line appended (to the file, or to memory when the
  // file cannot be written), or found in the file at the start.
  [[nodiscard]] std::int64_t LastSequence() const noexcept { return lastSequence_; }
  // Numbers the lines from here on after `sequence`: a journal that carries
  // on another's numbering (a replayed session's, the recorded run's).
  void ContinueAfter(std::int64_t sequence) noexcept { lastSequence_ = sequence; }

  [[nodiscard]] const std::optional<std::filesystem::path>& File() const noexcept { return file_; }
  // The lines not written to a file, oldest first: all of a journal without
  // one, and those of a run whose file could not be written.
  [[nodiscard]] const std::vector<std::string>& MemoryLines() const noexcept { return memoryLines_; }

  void Step(World&) override {}

 private:
  void ResumeFromFile();
  void CheckWritable();
  [[nodiscard]] bool AppendToFile(const std::string& line);

  World& world_;
  std::optional<std::filesystem::path> file_;
  std::vector<std::string> memoryLines_;
  bool writable_ = false;  // lines go to the file
  std::int64_t lastSequence_ = 0;
  bool startsMidLine_ = false;  // the file's last line was cut off (a crash mid-write)
};

}  // namespace platform
