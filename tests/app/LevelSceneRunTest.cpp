// A level scene started on its own, with no start screen before it, is
// played as the player's level of its own number on a fresh save: a loss
// there says "Level 3" on the lose screen, not the number of a level never
// played, and the first level's tutorial stays on the first level. A save that
// has got further keeps its own level: looking at a scene costs no progress.

#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level/LevelTestScene.h"
#include "support/SniperRun.h"
#include "support/TemporaryDirectory.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct SavedLevel {
  const char* name;
  std::optional<int> stored;  // the save's level before the run; none: a fresh save
  const char* caption;        // on the lose screen
  const char* storedAfter;
};

class LevelSceneRunTest : public testing::TestWithParam<SavedLevel> {};

TEST_P(LevelSceneRunTest, ALevelSceneStartedOnItsOwnIsLostAsTheSavesLevelOrItsOwn) {
  const SavedLevel& save = GetParam();
  testsupport::TemporaryDirectory folder;
  const std::string data = (folder.Path() / "data").string();
  if (save.stored) {
    const testsupport::EndedRun set = testsupport::RunSniperCommand(
        {"store", "set", "levelN", "int", std::to_string(*save.stored), "--data-dir", data});
    ASSERT_EQ(set.status, 0) << set.err;
  }
  folder.Write("assets/scenes/level3.json", leveltest::UnwinnableLevelScene().dump());
  const std::string script =
      folder.Write("lose.json", R"({"events": [{"at": 5, "aim": "Enemy"}, {"wait": 3}]})").string();

  const testsupport::EndedRun run = testsupport::RunSniperToEnd(
      folder,
      {"--assets", (folder.Path() / "assets").string(), "--scene", "level3", "--script", script, "--dump-tree"});

  ASSERT_EQ(run.status, 0) << run.err;
  const std::string lose = "Level/Level canvas/looseUI";
  EXPECT_THAT(testsupport::ComponentLine(run.out, lose, "CanvasGroup"), HasSubstr("alpha=1")) << "the level was lost";
  EXPECT_THAT(testsupport::ComponentLine(run.out, lose + "/levelTextLose", "Text"),
              HasSubstr(std::string("text=\"") + save.caption + "\""));
  EXPECT_THAT(run.log, Not(HasSubstr("the Help has no"))) << "the tutorial is the first level's alone";
  const testsupport::EndedRun stored = testsupport::RunSniperCommand({"store", "get", "levelN", "--data-dir", data});
  EXPECT_EQ(stored.out, std::string(save.storedAfter) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Saves, LevelSceneRunTest,
                         testing::Values(SavedLevel{"FreshSave", std::nullopt, "Level 3", "3"},
                                         SavedLevel{"SaveFurtherOn", 12, "Level 12", "12"}),
                         [](const testing::TestParamInfo<SavedLevel>& saved) { return std::string(saved.param.name); });

}  // namespace
