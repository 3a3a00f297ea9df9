#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The asset folders, searched in order: a folder given on the command line
// comes before the game's own, so its scenes and prefabs can stand beside (and
// use) the game's.
class AssetPaths {
 public:
  explicit AssetPaths(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

  // The first existing file at `relative` ("scenes/level7.json").
  [[nodiscard]] std::optional<std::filesystem::path> Find(std::string_view relative) const;
  // Every file with the extension in a subfolder of any asset folder, by
  // relative path ("prefabs/target.json"), without duplicates, sorted.
  [[nodiscard]] std::vector<std::string> List(std::string_view subfolder, std::string_view extension) const;
  [[nodiscard]] const std::vector<std::filesystem::path>& Folders() const noexcept { return folders_; }

 private:
  std::vector<std::filesystem::path> folders_;
};

}  // namespace platform
