#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {
class AssetPaths;
}

namespace app {

// Which asset files a run played with, told apart by their content: for each
// file that shapes play (the scenes, the prefabs, and the clips and state
// machines whose timings and events drive it; not the looks: materials,
// meshes, sprites, fonts), by its path in the asset folders
// ("scenes/level3.json"), a hash of the bytes the game would read. A folder
// given with --assets hides the game's own file of the same path, as it does
// when the game loads it.
//
// The hash is 64-bit FNV-1a, written as 16 hex digits: it tells whether a file
// changed, which is all a replay needs; it is no defence against forgery.
class AssetIdentity {
 public:
  // Relative path -> hash, in path order.
  using Files = std::map<std::string, std::string>;

  AssetIdentity() = default;
  explicit AssetIdentity(Files files) : files_(std::move(files)) {}

  [[nodiscard]] static AssetIdentity Of(const platform::AssetPaths& paths);

  [[nodiscard]] const Files& FileHashes() const noexcept { return files_; }
  // One hash of every path and its hash, in path order.
  [[nodiscard]] std::string Hash() const;
  // What tells `current` apart from this one, a line per file, in path order:
  // "scenes/level3.json differs", "... is missing", "... was not there"; empty
  // when they are the same.
  [[nodiscard]] std::vector<std::string> DifferencesFrom(const AssetIdentity& current) const;

  bool operator==(const AssetIdentity&) const = default;

 private:
  Files files_;
};

}  // namespace app
