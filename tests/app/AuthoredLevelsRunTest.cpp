// The levels can be played through and on: from a fresh save the automated
// player wins every authored level in turn, each under its own number,
// shopping between them as a player would, then plays on past the thirtieth,
// each new level an authored scene drawn for it, which the save remembers.

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/JournalReader.h"
#include "support/SniperRun.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

constexpr int kAuthored = 30;
constexpr int kPlayedOn = 5;

struct PlayedLevel {
  int number;
  int scene;
};

// The bot's lines, each a won level: its number and the scene it was played in.
std::vector<PlayedLevel> WonLevels(const std::string& out) {
  std::vector<PlayedLevel> levels;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch played;
    EXPECT_TRUE(std::regex_match(line, played, std::regex(R"(level ([0-9]+) level([0-9]+) won .*)"))) << line;
    if (!played.empty()) levels.push_back({std::stoi(played[1]), std::stoi(played[2])});
  }
  return levels;
}

// The scene numbers the level starts told analytics of, oldest first.
std::vector<int> ReportedStarts(const testsupport::TemporaryDirectory& folder) {
  std::vector<std::string> lines;
  std::ifstream journal(folder.Path() / "data" / "analytics.jsonl");
  for (std::string line; std::getline(journal, line);) lines.push_back(line);
  std::vector<int> reported;
  for (const analyticstest::JournalEvent& event : analyticstest::EventsOf(lines)) {
    if (event.name == "level_start") reported.push_back(event.parameters["level_name"].get<int>());
  }
  return reported;
}

TEST(AuthoredLevelsRunTest, FromAFreshSaveTheAutomatedPlayerWinsEveryAuthoredLevelInOrderThenPlaysOnDrawnScenes) {
  testsupport::TemporaryDirectory folder;
  const int levels = kAuthored + kPlayedOn;
  const testsupport::EndedRun run =
      testsupport::RunSniperToEnd(folder, {"--bot", "--levels", std::to_string(levels), "--expect-win"});
  ASSERT_EQ(run.status, 0) << run.out << run.err << run.log;

  const std::vector<PlayedLevel> won = WonLevels(run.out);
  ASSERT_EQ(won.size(), static_cast<std::size_t>(levels)) << run.out;
  std::vector<int> scenes;
  std::set<int> drawn;
  for (int index = 0; index < levels; ++index) {
    const PlayedLevel& level = won[static_cast<std::size_t>(index)];
    EXPECT_EQ(level.number, index + 1) << run.out;
    if (level.number <= kAuthored) {
      EXPECT_EQ(level.scene, level.number) << "level " << level.number;
    } else {
      EXPECT_GE(level.scene, 1) << "level " << level.number;
      EXPECT_LT(level.scene, kAuthored) << "level " << level.number << ": the last authored scene is never drawn";
      drawn.insert(level.scene);
    }
    scenes.push_back(level.scene);
  }
  EXPECT_EQ(drawn.size(), static_cast<std::size_t>(kPlayedOn)) << "one run draws from one pool, without repeats";
  EXPECT_EQ(ReportedStarts(folder), scenes) << "analytics are told the scene each level played";

  // The run ends on the last level's win screen, so the save is still at that level: a new launch plays it again.
  const PlayedLevel& last = won.back();
  const testsupport::EndedRun relaunched =
      testsupport::RunSniperToEnd(folder, {"--bot", "--levels", "1", "--expect-win"});
  ASSERT_EQ(relaunched.status, 0) << relaunched.out << relaunched.err;
  const std::vector<PlayedLevel> again = WonLevels(relaunched.out);
  ASSERT_EQ(again.size(), 1u) << relaunched.out;
  EXPECT_EQ(again.front().number, last.number);
  EXPECT_EQ(again.front().scene, last.scene) << "the scene drawn for the level is kept in the save";
  scenes.push_back(last.scene);
  EXPECT_EQ(ReportedStarts(folder), scenes);
}

}  // namespace
}  // namespace app
