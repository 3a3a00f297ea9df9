#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// Reading a JSON file: a scene, prefab, clip, controller, material, mesh,
// input script or settings file. Every fault throws LoadError naming the file
// (as `displayName`) and, where the text is at fault, the line and column:
// a file that cannot be read, text that is not JSON, and a number beyond the
// range of a double (1e400). No error of the JSON library gets past it.
class JsonFile {
 public:
  [[nodiscard]] static nlohmann::json Read(const std::filesystem::path& path, const std::string& displayName);
  [[nodiscard]] static nlohmann::json Parse(const std::string& text, const std::string& displayName);
};

}  // namespace platform
