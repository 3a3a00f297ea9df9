// From the command line, headless, the automated player plays from the start
// screen through the end screens, one line per finished level; it retries a
// lost level, and fails the run on a loss when a win was expected, or when it
// gets nowhere.

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "level/LevelTestScene.h"
#include "support/SniperRun.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using testsupport::EndedRun;
using testsupport::RunSniperToEnd;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The stored value of `key`, or "none".
std::string Stored(const testsupport::TemporaryDirectory& folder, const std::string& key) {
  const std::string data = (folder.Path() / "data").string();
  const char* argv[] = {"sniper", "store", "get", key.c_str(), "--data-dir", data.c_str()};
  std::ostringstream out;
  std::ostringstream err;
  if (CommandLine::Main(6, argv, out, err) != 0) return "none";
  std::string value = out.str();
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

// A save that has reached `level`, as the store command leaves it.
void SaveAtLevel(const testsupport::TemporaryDirectory& folder, const char* level) {
  const std::string data = (folder.Path() / "data").string();
  const char* argv[] = {"sniper", "store", "set", "levelN", "int", level, "--data-dir", data.c_str()};
  std::ostringstream ignored;
  ASSERT_EQ(CommandLine::Main(8, argv, ignored, ignored), 0);
}

TEST(AutoPlayerRunTest, FromTheStartScreenItWinsTheFirstLevelsInTurnAndSaysHowEachWent) {
  testsupport::TemporaryDirectory folder;
  const EndedRun run = RunSniperToEnd(folder, {"--bot", "--levels", "2", "--expect-win"});

  ASSERT_EQ(run.status, 0) << run.err << run.log;
  EXPECT_THAT(
      Lines(run.out),
      ElementsAre(MatchesRegex(R"(level 1 level1 won shots [2-3]/3 game [0-9]+\.[0-9] s coins \+25 \(25\) weapon 0)"),
                  MatchesRegex(R"(level 2 level2 won shots [2-4]/4 game [0-9]+\.[0-9] s coins \+[0-9]+ \([0-9]+\) weapon 0.*)")));
  EXPECT_EQ(Stored(folder, "levelN"), "2") << "the run ends on level 2's win screen, before NEXT";
  // The wallet the last line names is the one kept.
  const std::string last = Lines(run.out).back();
  std::smatch wallet;
  ASSERT_TRUE(std::regex_search(last, wallet, std::regex(R"(coins \+[0-9]+ \(([0-9]+)\))"))) << last;
  EXPECT_EQ(wallet[1], Stored(folder, "money")) << last;
}

// From a fresh save the player buys with its first coins, fills the bonus box at the fifth win, claims the first bonus
// weapon it does not own, and plays the next level with it (bonus weapons follow the shop's eleven in the level's list).
TEST(AutoPlayerRunTest, ThePlayerShopsBetweenLevelsAndPlaysTheNextLevelWithTheWeaponTheBonusBoxGave) {
  testsupport::TemporaryDirectory folder;
  const EndedRun run = RunSniperToEnd(folder, {"--bot", "--levels", "6", "--expect-win"});

  ASSERT_EQ(run.status, 0) << run.err << run.log;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 6u) << run.out;
  EXPECT_THAT(lines, testing::Contains(MatchesRegex(R"(.* bought (weapon|mask) [0-9]+ \([0-9]+\).*)"))) << run.out;
  EXPECT_THAT(lines[4], MatchesRegex(R"(level 5 level5 won .* claimed bonus weapon 1( bought mask [0-9]+ \([0-9]+\))?)"));
  EXPECT_THAT(lines[5], MatchesRegex(R"(level 6 level6 won .* weapon 12( .*)?)"));
  EXPECT_EQ(Stored(folder, "ownBonus"), "1:1:0:0:0:0");
  EXPECT_EQ(Stored(folder, "BonusWeapon"), "2");
  EXPECT_EQ(Stored(folder, "bonus"), "20") << "the sixth win starts the box again";
}

// A level that will not load (here level 6 with a fault) leaves no closed fade: the level before it is played in its
// place under the player's own level number, and the player goes on from there.
TEST(AutoPlayerRunTest, PastALevelThatWillNotLoadThePlayerPlaysOnTheLevelBeforeIt) {
  testsupport::TemporaryDirectory folder;
  folder.Write("assets/scenes/level6.json", R"({"objects": [{"name": "Level", "layer": 99}]})");
  const std::string assets = (folder.Path() / "assets").string();
  SaveAtLevel(folder, "5");

  const EndedRun run = RunSniperToEnd(folder, {"--assets", assets, "--bot", "--levels", "2", "--expect-win"});

  ASSERT_EQ(run.status, 0) << run.err << run.log;
  EXPECT_THAT(Lines(run.out), ElementsAre(MatchesRegex(R"(level 5 level5 won .*)"), MatchesRegex(R"(level 6 level5 won .*)")));
  EXPECT_THAT(run.log, HasSubstr(R"(scenes: "level6" could not be loaded; "level5" is played in its place)"));
  EXPECT_EQ(Stored(folder, "levelN"), "6");
}

// Level 1 as a level the player is bound to lose.
void WriteUnwinnableLevel(const testsupport::TemporaryDirectory& folder) {
  folder.Write("assets/scenes/level1.json", leveltest::UnwinnableLevelScene().dump());
}

TEST(AutoPlayerRunTest, ALostLevelIsRetriedAndFailsTheRunOnlyWhenAWinWasExpected) {
  testsupport::TemporaryDirectory folder;
  WriteUnwinnableLevel(folder);
  const std::string assets = (folder.Path() / "assets").string();

  const EndedRun retried = RunSniperToEnd(folder, {"--assets", assets, "--bot", "--levels", "2"});
  EXPECT_EQ(retried.status, 0) << retried.err;
  EXPECT_THAT(Lines(retried.out), ElementsAre(MatchesRegex("level 1 level1 lost shots 1/1 .*"),
                                              MatchesRegex("level 1 level1 lost shots 1/1 .*")));
  EXPECT_EQ(Stored(folder, "levelN"), "none") << "a retry plays the same level again";

  const EndedRun expected = RunSniperToEnd(folder, {"--assets", assets, "--bot", "--levels", "3", "--expect-win"});
  EXPECT_EQ(expected.status, 1);
  EXPECT_THAT(Lines(expected.out), ElementsAre(MatchesRegex("level 1 level1 lost .*")));
  EXPECT_THAT(expected.log, HasSubstr("bot: level 1 (level1) was lost, and a win was expected"));
}

TEST(AutoPlayerRunTest, APlayerThatGetsNowhereEndsTheRunAsAFailure) {
  testsupport::TemporaryDirectory folder;
  // The only target stands behind a wall that hides it whole: no shot can reach it.
  nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
    {"prefab": "level", "name": "Level",
     "overrides": {"": {"components": {"Level": {"charToKill": 1, "ammoCount": 1}}}}},
    {"name": "Ground", "position": [0, -0.5, 20], "scale": [160, 1, 160], "components": [{"type": "BoxCollider"}]},
    {"name": "Wall", "position": [0, 2, 10], "scale": [12, 6, 1], "components": [{"type": "BoxCollider"}]}
  ]})");
  scene["objects"].push_back(leveltest::TargetInstance("Hidden", "Hidden", {0, 1, 14}));
  folder.Write("assets/scenes/level1.json", scene.dump());

  const EndedRun run =
      RunSniperToEnd(folder, {"--assets", (folder.Path() / "assets").string(), "--bot", "--levels", "1"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_THAT(run.log, HasSubstr("bot: no level has finished in 240 s of game time; stuck in level 1 (level1)"));
  EXPECT_THAT(run.log, HasSubstr("bot: no clean shot at \"Hidden\""));
}

// From a save at the first of a group of four authored levels (the rooftop, the harbour, the beach and the savanna
// camp; the railway yard, the mountain lodge, the car park and the farm; the building site, the stadium, the bridge and
// the shopping street; the airport, the refinery, the funfair and the quarry; the motel, the station, the marina and
// the town square; the scrapyard, the golf course, the checkpoint and the fishing village), with the first weapon,
// the player wins all four in turn, each under its own scene.
class AuthoredGroupRunTest : public testing::TestWithParam<int> {};

TEST_P(AuthoredGroupRunTest, FromASaveAtItsFirstLevelItWinsTheFourInTurn) {
  const int first = GetParam();
  testsupport::TemporaryDirectory folder;
  SaveAtLevel(folder, std::to_string(first).c_str());

  const EndedRun run = RunSniperToEnd(folder, {"--bot", "--levels", "4", "--expect-win"});

  ASSERT_EQ(run.status, 0) << run.err << run.log;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 4u) << run.out;
  for (int played = 0; played < 4; ++played) {
    const std::string number = std::to_string(first + played);
    EXPECT_THAT(lines[played], MatchesRegex("level " + number + " level" + number + " won .*"));
  }
}

INSTANTIATE_TEST_SUITE_P(FromLevel, AuthoredGroupRunTest, testing::Values(6, 10, 14, 18, 22, 26),
                         [](const testing::TestParamInfo<int>& first) { return std::to_string(first.param); });

}  // namespace
}  // namespace app
