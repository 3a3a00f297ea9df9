#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace app {

class Recording;

// `sniper script-from-recording FILE`: turns a recording into an input script
// (see Script) that plays its pointer and keys again, for a test: each
// report becomes a pointer or key event at the real second of its frame
// ("at"), in reference pixels. The script goes to standard output; what a
// script cannot carry (the seed, the first scene, the starting store, the
// frame time, the window's focus) goes to standard error as the command line
// and store commands that set it up.
//
// Played headless with the recorded seed, --dt and store, a script from a
// headless recording plays the recorded frames; from a window's recording,
// whose frames took varying time on another screen, it plays them nearly.
class ScriptFromRecording {
 public:
  // Exit status 0, or 2 for a recording that cannot be read.
  static int Run(const std::filesystem::path& recording, std::ostream& out, std::ostream& err);

  // The script's {"events":[...]}; `notes` gets a line for each thing the
  // script cannot carry.
  [[nodiscard]] static nlohmann::ordered_json Events(const Recording& recording, std::vector<std::string>& notes);
};

}  // namespace app
