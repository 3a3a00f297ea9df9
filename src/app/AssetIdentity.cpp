/*
 * Hashes the content of each play-shaping asset file into a map sorted by path, then either folds
 * the map into one hash or compares it with another map. The sorted order matters to both: it
 * makes the overall hash repeatable and lets the comparison walk two maps side by side.
 */
#include "app/AssetIdentity.h"

#include <array>
#include <fstream>
#include <iterator>
#include <string_view>

#include <fmt/format.h>

#include "platform/scene_io/AssetPaths.h"

namespace app {
namespace {

constexpr std::array<const char*, 4> kPlayFolders{"scenes", "prefabs", "clips", "controllers"};

constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

std::uint64_t Mix(std::uint64_t hash, std::string_view bytes) noexcept {
  for (const char byte : bytes) {
    // The cast keeps a byte of 0x80 or more from being sign-extended, which would flip the upper
    // bits of the hash where char is signed.
    hash ^= static_cast<unsigned char>(byte);
    hash *= kPrime;
  }
  return hash;
}

std::string Hex(std::uint64_t hash) { return fmt::format("{:016x}", hash); }

// A file that cannot be read gets a hash no content has, so it differs from
// every recorded one.
std::string HashOfFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "unreadable";
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return "unreadable";
  return Hex(Mix(kOffsetBasis, bytes));
}

}  // namespace

AssetIdentity AssetIdentity::Of(const platform::AssetPaths& paths) {
  Files files;
  for (const char* folder : kPlayFolders) {
    for (const std::string& relative : paths.List(folder, ".json")) {
      if (const auto found = paths.Find(relative)) files[relative] = HashOfFile(*found);
    }
  }
  return AssetIdentity(std::move(files));
}

std::string AssetIdentity::Hash() const {
  std::uint64_t hash = kOffsetBasis;
  for (const auto& [path, fileHash] : files_) {
    hash = Mix(hash, path);
    // The explicit length is needed because "\0" read as a C string is empty. The zero byte marks
    // where the path ends and the file's hash begins.
    hash = Mix(hash, std::string_view("\0", 1));
    hash = Mix(hash, fileHash);
    hash = Mix(hash, "\n");
  }
  return Hex(hash);
}

std::vector<std::string> AssetIdentity::DifferencesFrom(const AssetIdentity& current) const {
  std::vector<std::string> differences;
  auto recorded = files_.begin();
  auto now = current.files_.begin();
  while (recorded != files_.end() || now != current.files_.end()) {
    // The end tests come first so that a finished side is not dereferenced. With a and c recorded
    // and b and c present now, a is missing, b was not there, and the two c entries are compared
    // by hash.
    if (now == current.files_.end() || (recorded != files_.end() && recorded->first < now->first)) {
      differences.push_back(recorded->first + " is missing");
      ++recorded;
    } else if (recorded == files_.end() || now->first < recorded->first) {
      differences.push_back(now->first + " was not there");
      ++now;
    } else {
      if (recorded->second != now->second) differences.push_back(recorded->first + " differs");
      ++recorded;
      ++now;
    }
  }
  return differences;
}

}  // namespace app
