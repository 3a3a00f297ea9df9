// From the command line, headless: a script's aims shoot a level's targets one after the other.

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The line of `component` under the object at `path` in a --dump-tree listing; empty if there is none.
std::string ComponentLine(const std::string& tree, const std::string& path, const std::string& component) {
  std::istringstream lines(tree);
  bool inObject = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(" ")) {
      inObject = line.starts_with(path + "  ");
    } else if (inObject && line.starts_with("    " + component + " ")) {
      return line;
    }
  }
  return "";
}

std::string ColourOf(const std::string& tree, const std::string& path) {
  const std::string image = ComponentLine(tree, path, "Image");
  const std::size_t colour = image.find(" color=");
  return colour == std::string::npos ? "" : image.substr(colour, image.find(' ', colour + 1) - colour);
}

TEST(ScriptAimRunTest, TwoAimsAtTheFirstLivingTargetShootBothTargetsInTurn) {
  testsupport::TemporaryDirectory folder;
  const auto target = [](const std::string& name, nlohmann::json place) {
    const nlohmann::json zone = {{"components", {{"GetEnemys", {{"enemyPath", name}}}}}};
    return nlohmann::json{{"prefab", "target"},
                          {"name", name},
                          {"position", std::move(place)},
                          {"overrides", {{"Body", zone}, {"Body/Head/Hypercasual_char_Head", zone}}}};
  };
  nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
    {"prefab": "level", "name": "Level",
     "overrides": {"": {"components": {"Level": {"charToKill": 2, "ammoCount": 3, "bulletSpeed": 0.5}}}}},
    {"name": "Ground", "position": [0, -0.5, 20], "scale": [160, 1, 160], "components": [{"type": "BoxCollider"}]}
  ]})");
  scene["objects"].push_back(target("Left", {-7, 1, 4}));
  scene["objects"].push_back(target("Right", {6, 1, 8}));
  folder.Write("assets/scenes/range.json", scene.dump());
  const std::string script =
      folder.Write("aim.json", R"({"events": [{"at": 3.2, "aim": "Enemy"}, {"aim": "Enemy"}]})").string();
  const std::string assets = (folder.Path() / "assets").string();
  const std::string data = (folder.Path() / "data").string();
  const std::string log = (folder.Path() / "run.log").string();
  const std::vector<std::string> arguments = {"sniper",    "--headless", "--seed",  "5",     "--data-dir", data,
                                              "--assets",  assets,       "--scene", "range", "--script",   script,
                                              "--seconds", "12",         "--log",   log,     "--dump-tree"};
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(CommandLine::Main(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();

  const std::string tree = out.str();
  const std::string row = "Level/Level canvas/gameUI/Ammo panel/Ammo row/Bullet icon ";
  EXPECT_EQ(ColourOf(tree, row + "2"), ColourOf(tree, row + "1")) << "two bullets spent";
  EXPECT_NE(ColourOf(tree, row + "3"), ColourOf(tree, row + "1")) << "and no more";
  EXPECT_THAT(ComponentLine(tree, "Left/Zoom volume", "SphereCollider"), HasSubstr("enabled=false"))
      << "the first target is dead";
  EXPECT_THAT(ComponentLine(tree, "Bullet", "MoveAB"), Not("")) << "the second shot is on its way";
  std::stringstream logged;
  logged << std::ifstream(log).rdbuf();
  EXPECT_THAT(logged.str(), Not(HasSubstr("script:")));
}

}  // namespace
}  // namespace app
