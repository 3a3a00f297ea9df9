// A level scene started on its own, with no start screen before it, is
// played as the player's level of its own number: a loss there says "Level 3"
// on the lose screen, not the number of a level never played, and the first
// level's tutorial stays on the first level.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level/LevelTestScene.h"
#include "support/SniperRun.h"
#include "support/TemporaryDirectory.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(LevelSceneRunTest, ALevelSceneStartedOnItsOwnIsLostAsItsOwnLevel) {
  testsupport::TemporaryDirectory folder;
  folder.Write("assets/scenes/level3.json", leveltest::UnwinnableLevelScene().dump());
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
