#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// Reading a JSON asset. A file that cannot be read or parsed throws LoadError
// naming the file (as `displayName`) and the line and column of the fault.
class JsonFile {
 public:
  [[nodiscard]] static nlohmann::json Read(const std::filesystem::path& path, const std::string& displayName);
  [[nodiscard]] static nlohmann::json Parse(const std::string& text, const std::string& displayName);
};

}  // namespace platform
