#pragma once

#include <filesystem>
#include <iosfwd>

namespace app {

// `sniper check-assets`: loads every scene and prefab file of the asset folders
// and prints every problem, one per line, with file and JSON pointer.
class AssetCheck {
 public:
  // 0 when every file loads; 2 when any has a problem.
  static int Run(const std::filesystem::path& extraAssets, std::ostream& out, std::ostream& err);
};

}  // namespace app
