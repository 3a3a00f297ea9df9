#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The names of the asset files the game ships in `folder` ("prefabs", ...)
// whose names begin with `prefix`, without their extension: for tests run
// once per shipped scene or prefab.
inline std::vector<std::string> ShippedAssets(std::string_view folder, std::string_view prefix) {
  std::vector<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(SNIPER_ASSET_DIR) / folder)) {
    const std::string name = file.path().stem().string();
    if (name.starts_with(prefix)) names.push_back(name);
  }
  return names;
}

// The level scenes the game ships ("level1", ...).
inline std::vector<std::string> ShippedLevelScenes() { return ShippedAssets("scenes", "level"); }

}  // namespace testsupport
