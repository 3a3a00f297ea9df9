#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/ScriptEvent.h"

namespace app {

// The parsed --script file: {"events":[...]}, played in order by ScriptPlayer.
// Every event is checked on load, so a malformed script fails before the run
// starts, with the file, the JSON pointer of the fault and what was expected:
//   run.json: /events/3/x: expected a number of pixels, got "left"
class Script {
 public:
  // Throws platform::LoadError when the file cannot be read, is not JSON or
  // does not describe a script.
  [[nodiscard]] static Script Load(const std::filesystem::path& path);
  // fileName only names the source in messages. Throws platform::LoadError.
  [[nodiscard]] static Script Parse(const nlohmann::json& document, std::string fileName);

  [[nodiscard]] const std::string& FileName() const noexcept { return fileName_; }
  [[nodiscard]] const std::vector<ScriptEvent>& Events() const noexcept { return events_; }

 private:
  Script(std::string fileName, std::vector<ScriptEvent> events)
      : fileName_(std::move(fileName)), events_(std::move(events)) {}

  std::string fileName_;
  std::vector<ScriptEvent> events_;
};

}  // namespace app
