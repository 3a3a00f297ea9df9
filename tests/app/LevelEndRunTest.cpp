// From a fresh start, headless: a won level pays its reward, and its next-level
// button stores the counters and starts the next level, as the store and the
// analytics journal left behind show.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "analytics/JournalReader.h"
#include "app/CommandLine.h"
#include "support/SniperRun.h"
#include "support/TemporaryDirectory.h"

namespace {

using nlohmann::json;

// The events of an analytics journal file.
std::vector<analyticstest::JournalEvent> JournalEvents(const std::filesystem::path& journal) {
  std::vector<std::string> lines;
  std::ifstream file(journal);
  // A journal that can't be opened gives no lines and no error here; the callers notice it by
  // their count of events or finished levels.
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return analyticstest::EventsOf(lines);
}

json StoreDump(const std::filesystem::path& data) {
  // Kept in a local because argv holds only a pointer to its characters, which must stay valid
  // until Main returns.
  const std::string folder = data.string();
  std::vector<const char*> argv = {"sniper", "store", "dump", "--data-dir", folder.c_str()};
  std::ostringstream out;
  std::ostringstream err;
  // Runs the command in this process, with its output caught in the streams. EXPECT is used
  // because ASSERT can't return from a function with a result; after a failure the parse still
  // runs, and throws if the output is no JSON.
  EXPECT_EQ(app::CommandLine::Main(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();
  return json::parse(out.str());
}

TEST(LevelEndRunTest, WinningLevelOneAndPressingNextStoresTheRewardAndTheCountersAndStartsLevelTwo) {
  testsupport::TemporaryDirectory folder;
  const std::string script = folder
                                 .Write("win.json", R"({"events": [{"at": 1, "click": "Level0.StartGame"},
                                                       {"at": 7, "aim": "Enemy"}, {"aim": "Enemy"}, {"wait": 14},
                                                       {"click": "Bonus.CloseBonusUI"}, {"wait": 0.5},
                                                       {"click": "Level.NextLevel"}, {"wait": 4}]})")
                                 .string();
  testsupport::RunSniper(folder, {"--script", script});

  const json store = StoreDump(folder.Path() / "data");
  // A fresh save starts at level 1, so one win followed by the next-level button leaves 2.
  EXPECT_EQ(store["levelN"]["value"], 2);
  EXPECT_EQ(store["levelTotalCounter"]["value"], 2);
  EXPECT_EQ(store["money"]["value"], 25) << "the two targets' rewards, 10 and 15";

  std::vector<analyticstest::JournalEvent> events = JournalEvents(folder.Path() / "data" / "analytics.jsonl");
  // Drops the other events, so the indices below count level events alone.
  std::erase_if(events, [](const analyticstest::JournalEvent& event) { return !event.name.starts_with("level_"); });
  // Stops the test here on any other count, as the lines below index up to 2.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "level_start");
  EXPECT_EQ(events[0].parameters["level"], 1);
  EXPECT_EQ(events[1].name, "level_finish");
  EXPECT_EQ(events[1].parameters["result"], "win");
  EXPECT_EQ(events[1].parameters["progress"], 100);
  // The second start, coming after the finish, shows that the button really began level 2 and did
  // not merely store its number.
  EXPECT_EQ(events[2].name, "level_start");
  EXPECT_EQ(events[2].parameters["level"], 2);
}

TEST(LevelEndRunTest, TheFirstThreeLevelsAreWonInTurnEachPayingItsTargetsRewards) {
  testsupport::TemporaryDirectory folder;
  // Each level: the intro, its targets shot in turn, the win screen, next.
  const std::string script = folder
                                 .Write("three.json", R"({"events": [{"at": 1, "click": "Level0.StartGame"},
      {"at": 7, "aim": "Enemy"}, {"aim": "Enemy"}, {"wait": 14}, {"click": "Bonus.CloseBonusUI"},
      {"wait": 0.5}, {"click": "Level.NextLevel"},
      {"wait": 9}, {"aim": "Enemy"}, {"aim": "Enemy"}, {"aim": "Enemy"}, {"wait": 17}, {"click": "Bonus.CloseBonusUI"},
      {"wait": 0.5}, {"click": "Level.NextLevel"},
      {"wait": 9}, {"aim": "Enemy"}, {"aim": "Enemy"}, {"aim": "Enemy"}, {"wait": 17}, {"click": "Bonus.CloseBonusUI"},
      {"wait": 0.5}, {"click": "Level.NextLevel"},
      {"wait": 2}]})")
                                 .string();
  const testsupport::FinishedRun run = testsupport::RunSniper(folder, {"--script", script});
  // A log with "script:" in it fails the test at this point and is printed whole, which tells a
  // script that went wrong from a wrong reward.
  EXPECT_EQ(run.log.find("script:"), std::string::npos) << run.log;

  const json store = StoreDump(folder.Path() / "data");
  // Level 1 plus three wins.
  EXPECT_EQ(store["levelN"]["value"], 4);
  // Coins add up across levels: 25 after the first, 64 after the second, 106 after the third.
  EXPECT_EQ(store["money"]["value"], 25 + 39 + 42) << "every target's reward of the three levels";
  int level = 0;
  for (const analyticstest::JournalEvent& event : JournalEvents(folder.Path() / "data" / "analytics.jsonl")) {
    if (event.name != "level_finish") continue;
    // Counts and checks in one step: the first finish must carry level 1, the next 2, then 3, so a
    // repeated, skipped or swapped level fails. The macro evaluates its arguments once, so the
    // counter moves by one for each finish.
    EXPECT_EQ(event.parameters["level"], ++level);
    EXPECT_EQ(event.parameters["result"], "win") << "level " << level;
  }
  // Without this, a journal with no finished level would pass, since the loop would have checked
  // nothing.
  EXPECT_EQ(level, 3);
}

}  // namespace
