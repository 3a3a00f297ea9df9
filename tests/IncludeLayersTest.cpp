// The folders of src/ form layers: each may include only the folders below it
// (the README's layout draws the same picture). A folder that reaches up, or
// game code that reaches into the engine's insides, is a tangle that every
// later change would have to work around, so it fails here with the line.

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

const std::filesystem::path kSource = SNIPER_SOURCE_DIR;

// Each folder and the folders it may include besides itself. The game's
// folders may also include the engine's (src/platform/), never the other way.
const std::map<std::string, std::set<std::string>>& Layers() {
  static const std::map<std::string, std::set<std::string>> layers = {
      {"platform/log", {}},
      {"platform/input", {}},
      {"platform/store", {"platform/log"}},
      {"platform/core", {"platform/log", "platform/input", "platform/store"}},
      {"platform/scene_io", {"platform/core", "platform/log"}},
      {"platform/physics", {"platform/core", "platform/log"}},
      {"platform/path", {"platform/core", "platform/log"}},
      {"platform/tween", {"platform/core", "platform/log"}},
      {"platform/haptics", {"platform/core", "platform/log"}},
      {"platform/audio", {"platform/core", "platform/log", "platform/scene_io"}},
      {"platform/ui", {"platform/core", "platform/log", "platform/input", "platform/audio"}},
      {"platform/anim", {"platform/core", "platform/log", "platform/scene_io"}},
      {"platform/render", {"platform/core", "platform/log", "platform/input", "platform/scene_io", "platform/ui"}},
      {"platform/sdk", {"platform/core", "platform/log", "platform/scene_io", "platform/ui", "platform/store"}},
      {"platform/debug",
       {"platform/core", "platform/log", "platform/input", "platform/store", "platform/haptics", "platform/audio",
        "platform/render", "platform/sdk"}},
      {"platform/engine",
       {"platform/log", "platform/input", "platform/store", "platform/core", "platform/scene_io", "platform/physics",
        "platform/path", "platform/tween", "platform/haptics", "platform/audio", "platform/ui", "platform/anim",
        "platform/render", "platform/sdk"}},
      {"events", {}},
      {"shared", {}},
      {"effects", {"shared"}},
      {"ui", {"shared"}},
      {"actors", {"shared", "events", "ui", "effects"}},
      {"analytics", {"shared", "events"}},
      {"ads", {"shared", "events", "analytics"}},
      {"flow", {"shared", "events", "analytics", "effects", "ui"}},
      {"shop", {"shared", "ui", "flow"}},
      {"level", {"shared", "events", "analytics", "effects", "ui", "actors", "flow", "shop"}},
      {"app", {"shared", "events", "analytics", "ads", "effects", "ui", "actors", "flow", "shop", "level"}},
  };
  return layers;
}

// "platform/render/gl/ShaderProgram.h" -> "platform/render"; "level/Level.h" -> "level".
std::string FolderOf(const std::filesystem::path& relative) {
  auto part = relative.begin();
  std::string folder = part->string();
  if (folder == "platform" && ++part != relative.end() && std::next(part) != relative.end()) {
    folder += "/" + part->string();
  }
  return folder;
}

bool IsEngine(const std::string& folder) { return folder.rfind("platform/", 0) == 0; }

// The back ends beneath an engine folder (render/gl/, physics/detail/): only
// the engine itself includes them; the game uses what the folder above offers.
bool IsEngineInsides(const std::filesystem::path& included) {
  static const std::regex kInsides(R"re(^platform/[^/]+/(gl|detail)/)re");
  return std::regex_search(included.generic_string(), kInsides);
}

std::vector<std::string> TanglesOf(const std::filesystem::path& file) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  const std::string folder = FolderOf(std::filesystem::relative(file, kSource));
  const auto layer = Layers().find(folder);
  if (layer == Layers().end()) return {file.string() + ": the folder '" + folder + "' has no layer in this test"};

  std::vector<std::string> tangles;
  std::ifstream in(file);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::smatch include;
    if (!std::regex_search(line, include, kInclude)) continue;
    const std::filesystem::path included = include[1].str();
    if (!std::filesystem::exists(kSource / included)) continue;  // beside the file, or a library's
    const std::string target = FolderOf(included);
    const bool allowed = target == folder || layer->second.contains(target) ||
                         (!IsEngine(folder) && IsEngine(target) && !IsEngineInsides(included));
    if (!allowed) {
      tangles.push_back(std::filesystem::relative(file, kSource).string() + ":" + std::to_string(number) + ": " +
                        folder + " may not include " + included.string());
    }
  }
  return tangles;
}

TEST(IncludeLayersTest, EveryFolderIncludesOnlyTheFoldersBelowIt) {
  std::vector<std::string> tangles;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp" && extension != ".inl")) continue;
    if (entry.path().parent_path() == kSource) continue;  // nothing lives at the top
    ++files;
    for (std::string& tangle : TanglesOf(entry.path())) tangles.push_back(std::move(tangle));
  }
  EXPECT_GT(files, 100) << "the source tree was not found at " << kSource;
  for (const std::string& tangle : tangles) ADD_FAILURE() << tangle;
}

}  // namespace
