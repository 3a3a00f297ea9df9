// From the command line, headless: a script's aims shoot a level's targets one after the other.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "level/LevelTestScene.h"
#include "support/SniperRun.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::ColourOf;
using testsupport::ComponentLine;
using testsupport::FinishedRun;
using testsupport::RunSniper;

// Runs scripted aims headless and reads the result from the object tree and the log: spent bullets
// from the colours of the ammo icons, dead targets from the disabled collider of their zoom
// volume. A skipped or abandoned aim logs a line with "script:", so both tests want none. Icon
// numbers, from 1, are appended to this path.
const std::string kAmmoRow = "Level/Level canvas/gameUI/Ammo panel/Ammo row/Bullet icon ";

TEST(ScriptAimRunTest, TwoAimsAtTheFirstLivingTargetShootBothTargetsInTurn) {
  testsupport::TemporaryDirectory folder;
  nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
    {"prefab": "level", "name": "Level",
     "overrides": {"": {"components": {"Level": {"charToKill": 2, "ammoCount": 3, "bulletSpeed": 0.5}}}}},
    {"name": "Ground", "position": [0, -0.5, 20], "scale": [160, 1, 160], "components": [{"type": "BoxCollider"}]}
  ]})");
  scene["objects"].push_back(leveltest::TargetInstance("Left", "Left", {-7, 1, 4}));
  scene["objects"].push_back(leveltest::TargetInstance("Right", "Right", {6, 1, 8}));
  folder.Write("assets/scenes/range.json", scene.dump());
  const std::string script =
      folder.Write("aim.json", R"({"events": [{"at": 3.2, "aim": "Enemy"}, {"aim": "Enemy"}]})").string();
  // The run stops at 12 s with the second bullet still in the air, so only the first target is
  // checked for death.
  const FinishedRun run = RunSniper(folder, {"--assets", (folder.Path() / "assets").string(), "--scene", "range",
                                             "--script", script, "--seconds", "12"});

  // Colours are compared with each other, not with fixed values. Icon 2 like icon 1 and icon 3
  // unlike it means exactly two spent: with none or all three spent, all would look the same.
  EXPECT_EQ(ColourOf(run.tree, kAmmoRow + "2"), ColourOf(run.tree, kAmmoRow + "1")) << "two bullets spent";
  EXPECT_NE(ColourOf(run.tree, kAmmoRow + "3"), ColourOf(run.tree, kAmmoRow + "1")) << "and no more";
  EXPECT_THAT(ComponentLine(run.tree, "Left/Zoom volume", "CapsuleCollider"), HasSubstr("enabled=false"))
      << "the first target is dead";
  EXPECT_THAT(ComponentLine(run.tree, "Bullet", "MoveAB"), Not("")) << "the second shot is on its way";
  EXPECT_THAT(run.log, Not(HasSubstr("script:")));
}

TEST(ScriptAimRunTest, FromTheStartScreenTwoAimsKillLevelOnesTargetsWithTwoBullets) {
  testsupport::TemporaryDirectory folder;
  // The closing wait of 3 lets the second bullet land, so here both targets can be checked.
  const std::string script = folder
                                 .Write("play.json", R"({"events": [{"at": 1, "click": "Level0.StartGame"},
                                                         {"at": 7, "aim": "Enemy"}, {"aim": "Enemy"}, {"wait": 3}]})")
                                 .string();
  // No assets folder or scene is named, so the game begins at its own start screen and the script
  // has to click its way into level 1.
  const FinishedRun run = RunSniper(folder, {"--script", script});

  for (const char* target : {"CharHolder_Parant/Target street", "CharHolder_Parant/Target rooftop"}) {
    EXPECT_THAT(ComponentLine(run.tree, std::string(target) + "/Zoom volume", "CapsuleCollider"),
                HasSubstr("enabled=false"))
        << target << " is dead";
  }
  EXPECT_EQ(ColourOf(run.tree, kAmmoRow + "2"), ColourOf(run.tree, kAmmoRow + "1")) << "two bullets spent";
  EXPECT_NE(ColourOf(run.tree, kAmmoRow + "3"), ColourOf(run.tree, kAmmoRow + "1")) << "the third is left";
  EXPECT_THAT(run.log, Not(HasSubstr("script:")));
}

}  // namespace
}  // namespace app
