#pragma once

#include <filesystem>

#include "platform/scene_io/AssetPaths.h"

namespace platform {
class ComponentTypes;
}

namespace app {

// What the program knows that the engine does not: every component type its
// scene files may name, and where its own assets are.
class GameTypes {
 public:
  static void RegisterAll(platform::ComponentTypes& types);
  // The folder given with --assets (if any), then the game's own assets.
  [[nodiscard]] static platform::AssetPaths AssetFolders(const std::filesystem::path& extraAssets);
};

}  // namespace app
