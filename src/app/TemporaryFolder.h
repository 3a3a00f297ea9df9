#pragma once

#include <filesystem>
#include <string_view>

namespace app {

// A new, empty folder in the system's temporary folder, removed with all it
// holds when this goes.
class TemporaryFolder {
 public:
  // Throws std::filesystem::filesystem_error when none can be made.
  explicit TemporaryFolder(std::string_view prefix);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const noexcept { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace app
