#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace leveltest {

// The names of the level scenes the game ships ("level1", ...), for tests run once per level.
inline std::vector<std::string> ShippedLevelScenes() {
  std::vector<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(SNIPER_ASSET_DIR) / "scenes")) {
    const std::string name = file.path().stem().string();
    if (name.rfind("level", 0) == 0) names.push_back(name);
  }
  return names;
}

}  // namespace leveltest
