#pragma once

#include <filesystem>

#include "app/RunOptions.h"

namespace platform {
class World;
}

namespace app {

// Sets up the outside services of one run before its first scene: the
// settings (the data directory's file, then --setting), the analytics journal
// in the data directory (numbered on from the recorded run's in a replay),
// the simulated ad network as the settings describe it, and haptics on the
// device's rumble when there is a window to play in.
// Services with nothing to configure are made on first use.
class GameServices {
 public:
  static void Install(platform::World& world, const RunOptions& options, const std::filesystem::path& dataDirectory);
};

}  // namespace app
