#pragma once

#include <iosfwd>

#include "app/RunOptions.h"

namespace app {

// `sniper --replay FILE`: plays a recorded session again, frame for frame.
// It checks that the asset files are the ones the session was played with
// (naming every file that differs, and refusing to play unless
// --replay-anyway), starts from the recorded store in a data folder of its
// own (a temporary one, removed afterwards, unless --data-dir names a new or
// empty one), and runs the game from the recorded seed, first scene, asset
// folder and settings, headless unless --window asks for one, until the
// recording ends. A replay that played the whole of a recording that ended
// as it should then compares the store with the recorded end.
//
// Exit status: as GameRun's, and 2 for a recording that cannot be read,
// assets that differ (without --replay-anyway) or a data folder that cannot
// be used; 1 for a store that ends otherwise than recorded.
class ReplayRun {
 public:
  static int Run(const RunOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace app
