// A level scene started on its own, with no start screen before it, is
// played as the player's level of its own number: a loss there says "Level 3"
// on the lose screen, not the number of a level never played, and the first
// level's tutorial stays on the first level.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "level/LevelTestScene.h"
#include "support/SniperRun.h"
#include "support/TemporaryDirectory.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(LevelSceneRunTest, ALevelSceneStartedOnItsOwnIsLostAsItsOwnLevel) {
  testsupport::TemporaryDirectory folder;
  // Level 3 as a level the player is bound to lose: two targets far apart and one bullet.
  nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
    {"prefab": "level", "name": "Level",
     "overrides": {"": {"components": {"Level": {"charToKill": 2, "ammoCount": 1}}}}},
    {"name": "Ground", "position": [0, -0.5, 20], "scale": [160, 1, 160], "components": [{"type": "BoxCollider"}]}
  ]})");
  scene["objects"].push_back(leveltest::TargetInstance("Left", "Left", {-7, 1, 4}));
  scene["objects"].push_back(leveltest::TargetInstance("Right", "Right", {6, 1, 8}));
  folder.Write("assets/scenes/level3.json", scene.dump());
  const std::string script =
      folder.Write("lose.json", R"({"events": [{"at": 5, "aim": "Enemy"}, {"wait": 3}]})").string();

  const testsupport::EndedRun run = testsupport::RunSniperToEnd(
      folder,
      {"--assets", (folder.Path() / "assets").string(), "--scene", "level3", "--script", script, "--dump-tree"});

  ASSERT_EQ(run.status, 0) << run.err;
  const std::string lose = "Level/Level canvas/looseUI";
  EXPECT_THAT(testsupport::ComponentLine(run.out, lose, "CanvasGroup"), HasSubstr("alpha=1")) << "the level was lost";
  EXPECT_THAT(testsupport::ComponentLine(run.out, lose + "/levelTextLose", "Text"), HasSubstr("text=\"Level 3\""));
  EXPECT_THAT(run.log, Not(HasSubstr("the Help has no"))) << "the tutorial is the first level's alone";
}

}  // namespace
