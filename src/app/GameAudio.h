#pragma once

#include <ostream>

#include "app/RunOptions.h"

namespace platform {
class AssetPaths;
class World;
}  // namespace platform

namespace app {

// The sound of one run: every sound file synthesised before the first scene,
// heard from the main camera, played on the speakers when there is a window
// and written to --audio-out's WAV file when one is asked for.
class GameAudio {
 public:
  // False, with the reason on `err`, when the WAV file cannot be made.
  [[nodiscard]] static bool Install(platform::World& world, const RunOptions& options, bool window,
                                    const platform::AssetPaths& assets, std::ostream& err);
};

}  // namespace app
