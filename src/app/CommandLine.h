#pragma once

#include <iosfwd>

namespace app {

// The `sniper` command: the game's run options (a replay among them), and
// the `store`, `check-assets` and `script-from-recording` subcommands. Bad
// options print what was wrong and give exit status 2.
class CommandLine {
 public:
  static int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
};

}  // namespace app
