/*
 * Looks up assets by relative path across several folders: Find stops at the first folder that has
 * the file, while List merges the matches of all of them.
 */
#include "platform/scene_io/AssetPaths.h"

#include <algorithm>
#include <system_error>

namespace platform {

std::optional<std::filesystem::path> AssetPaths::Find(std::string_view relative) const {
  for (const auto& folder : folders_) {
    std::filesystem::path candidate = folder / relative;
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

std::vector<std::string> AssetPaths::List(std::string_view subfolder, std::string_view extension) const {
  std::vector<std::string> found;
  for (const auto& folder : folders_) {
    // Each folder gets its own error code, so one without the subfolder adds nothing and the next
    // is still read.
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder / subfolder, error), end; !error && entry != end;
         entry.increment(error)) {
      if (!entry->is_regular_file() || entry->path().extension() != extension) continue;
      found.push_back(std::string(subfolder) + "/" + entry->path().filename().string());
    }
  }
  // std::unique drops only neighbours, so equal paths must be sorted together first.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace platform
