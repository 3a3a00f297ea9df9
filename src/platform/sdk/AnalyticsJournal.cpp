#include "platform/sdk/AnalyticsJournal.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/NumberText.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"

namespace platform {
namespace {

// The journal's lines in the log start "analytics: ".
ModuleLog JournalLog(World& world) { return {world.GetLog(), "analytics"}; }

// How much of the end of an existing file is read to find the last sequence
// number: far more than a few lines.
constexpr std::streamoff kTailBytes = 64 * 1024;

// A float as the double nearest its shortest decimal, so 0.1f is written 0.1
// rather than as the double it widens to.
double ShortestDecimal(float value) { return ParseWhole<double>(ShortestText(value)).value_or(value); }

nlohmann::ordered_json ParameterJson(const AnalyticsParameters::Entry& entry) {
  const auto& [key, value] = entry;
  return std::visit(
      [&key](const auto& held) -> nlohmann::ordered_json {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, int>) return {key, "int", held};
        if constexpr (std::is_same_v<Held, float>) return {key, "float", ShortestDecimal(held)};
        if constexpr (std::is_same_v<Held, bool>) return {key, "bool", held};
        if constexpr (std::is_same_v<Held, std::string>) return {key, "string", held};
      },
      value);
}

}  // namespace

AnalyticsJournal::AnalyticsJournal(World& world, std::filesystem::path file)
    : world_(world), file_(std::move(file)), writable_(true) {
  CheckWritable();
  if (writable_) ResumeFromFile();
}

AnalyticsJournal& AnalyticsJournal::Of(World& world) { return world.SystemOf<AnalyticsJournal>(FrameStage::Render); }

std::string AnalyticsJournal::FormatLine(std::int64_t sequence, std::string_view service, std::string_view name,
                                         const AnalyticsParameters* parameters) {
  nlohmann::ordered_json line;
  line["seq"] = sequence;
  line["service"] = service;
  line["name"] = name;
  if (parameters != nullptr) {
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const AnalyticsParameters::Entry& entry : parameters->Entries()) params.push_back(ParameterJson(entry));
    line["params"] = std::move(params);
  }
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsJournal::Append(std::string_view service, std::string_view name, const AnalyticsParameters* parameters) {
  const std::string line = FormatLine(++lastSequence_, service, name, parameters);
  if (writable_ && !AppendToFile(line)) {
    writable_ = false;
    JournalLog(world_).Error(
        "{}: cannot append the \"{}\" event; it and the rest of this run's events are kept in memory only",
        file_->string(), name);
  }
  if (!writable_) memoryLines_.push_back(line);
}

bool AnalyticsJournal::AppendToFile(const std::string& line) {
  std::ofstream out(*file_, std::ios::app | std::ios::binary);
  if (startsMidLine_) out << '\n';
  out << line << '\n';
  out.flush();
  if (!out) return false;
  startsMidLine_ = false;
  return true;
}

// Opening the file for appending changes nothing in it; a file not made yet
// is only asked of its folder, so that a run with no events leaves none. A
// named pipe in its place would hold the game at the open, for ever if
// nothing reads it, so only a regular file is opened.
void AnalyticsJournal::CheckWritable() {
  namespace fs = std::filesystem;
  std::error_code error;
  std::string problem;
  if (fs::exists(*file_, error)) {
    if (!fs::is_regular_file(*file_, error)) {
      problem = "it is not a regular file";
    } else if (!std::ofstream(*file_, std::ios::app | std::ios::binary)) {
      problem = "it cannot be opened for appending";
    }
  } else if (const fs::path folder = file_->parent_path(); !fs::is_directory(folder, error)) {
    problem = "its folder is not there";
  } else if (access(folder.c_str(), W_OK) != 0) {
    problem = "its folder cannot be written: " + std::error_code(errno, std::generic_category()).message();
  }
  if (problem.empty()) return;
  writable_ = false;
  JournalLog(world_).Error("{}: {}; this run's events are kept in memory only", file_->string(), problem);
}

void AnalyticsJournal::ResumeFromFile() {
  std::ifstream in(*file_, std::ios::binary | std::ios::ate);
  if (!in) return;
  const std::streamoff size = in.tellg();
  const std::streamoff start = std::max<std::streamoff>(0, size - kTailBytes);
  std::string tail(static_cast<std::size_t>(size - start), '\0');
  in.seekg(start);
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  startsMidLine_ = !tail.empty() && tail.back() != '\n';

  // The last line that reads as a journal line gives the number; a line cut
  // off by a crash is passed over.
  std::string_view rest(tail);
  while (!rest.empty()) {
    const std::size_t lastBreak = rest.find_last_of('\n', rest.size() - 2);
    const std::size_t lineStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
    const auto parsed = nlohmann::json::parse(rest.substr(lineStart), nullptr, false);
    // A number no line of ours carries (below 0, or past the highest) is not a journal line.
    if (parsed.is_object() && parsed.contains("seq") && parsed["seq"].is_number_unsigned() &&
        parsed["seq"].get<std::uint64_t>() <= static_cast<std::uint64_t>(kHighestSequence)) {
      lastSequence_ = parsed["seq"].get<std::int64_t>();
      return;
    }
    if (lineStart == 0) break;
    rest = rest.substr(0, lineStart - 1);
  }
}

}  // namespace platform
