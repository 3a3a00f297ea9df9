#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// Reading a JSON file: a scene, prefab, clip, controller, material, mesh,
// input script or settings file. Every fault throws LoadError naming the file
// (as `displayName`) and, where the text is at fault, the line and column:
// a file that cannot be read or is not a regular file (a named pipe would
// block the game), text that is not JSON, a number beyond the range of a
// double (1e400), and nesting deeper than kDepthLimit. No error of the JSON
// library gets past it.
class JsonFile {
 public:
  // The deepest nesting of arrays and objects a file may have. The game's own
  // files go no deeper than about 20 levels (an object tree in a prefab);
  // the code that reads and prints values walks them recursively, and a file
  // nested some thousands deep would exhaust its stack.
  static constexpr std::size_t kDepthLimit = 128;

  [[nodiscard]] static nlohmann::json Read(const std::filesystem::path& path, const std::string& displayName);
  [[nodiscard]] static nlohmann::json Parse(const std::string& text, const std::string& displayName);
};

}  // namespace platform
