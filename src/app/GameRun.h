#pragma once

#include <iosfwd>

#include "app/RunOptions.h"

namespace app {

// One run of the game as the command line asked: sets up the log, the store,
// the world and its first scene, then runs frames until the run is over.
class GameRun {
 public:
  // Exit status 0 for a run that ended as asked (including the game's quit),
  // 2 for a script or first scene that cannot be used.
  static int Run(const RunOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace app
