// From the command line, the automated player meets ads as a player does: with
// the pacing waits cut to nothing it sits through an interstitial before each
// next level, and watches the rewarded ad behind x2 when x2 fills the box; the
// run is the same every time for one seed.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/JournalReader.h"
#include "support/SniperRun.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;
using testsupport::EndedRun;
using testsupport::RunSniperToEnd;

// Both interstitial timers are zero, so pacing holds no ad back. The level count must stay second
// to last, because the test without fill overwrites it by its position.
const std::vector<std::string> kAdsEveryLevel = {
    "--setting", "mediation.sdkKey=k-0001",          "--setting", "mediation.interstitialAdUnit=inter",
    "--setting", "mediation.rewardedAdUnit=reward",  "--setting", "ads.interstitialFirstTimer=0",
    "--setting", "ads.interstitialLoopTimer=0",      "--bot",     "--levels", "4", "--expect-win"};

// A newline at the end of the text adds no empty line, so the run's output gives one entry for
// each finished level.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// "video_ads_watch interstitial default" for each ad event of the run's journal.
std::vector<std::string> AdEvents(const testsupport::TemporaryDirectory& folder) {
  std::stringstream journal;
  // If the journal cannot be opened, nothing is copied and the text stays empty.
  journal << std::ifstream(folder.Path() / "data" / "analytics.jsonl").rdbuf();
  std::vector<std::string> events;
  for (const analyticstest::JournalEvent& event : analyticstest::EventsOf(LinesOf(journal.str()))) {
    // A search with rfind from position 0 can match only at the start, so this keeps the names
    // that begin with the prefix.
    if (event.name.rfind("video_ads_", 0) != 0) continue;
    events.push_back(event.name + " " + event.parameters["ad_type"].get<std::string>() + " " +
                     event.parameters["placement"].get<std::string>());
  }
  return events;
}

TEST(AdsRunTest, WithAdsEveryLevelThePlayerSitsThroughInterstitialsAndWatchesTheX2ThatFillsTheBox) {
  testsupport::TemporaryDirectory folder;
  const EndedRun run = RunSniperToEnd(folder, kAdsEveryLevel);

  ASSERT_EQ(run.status, 0) << run.err << run.log;
  const std::vector<std::string> lines = LinesOf(run.out);
  ASSERT_EQ(lines.size(), 4u) << run.out;
  // The lines count from 0, so this is level 3 and the next one level 4.
  EXPECT_THAT(lines[2], ::testing::Not(::testing::HasSubstr(" x2"))) << "from 40, x2 would not fill the box";
  EXPECT_THAT(lines[3], MatchesRegex(R"(level 4 level4 won .* weapon [0-9]+ x2 claimed bonus weapon 1( .*)?)"));
  const std::vector<std::string> interstitial = {"video_ads_available interstitial default",
                                                 "video_ads_started interstitial default",
                                                 "video_ads_watch interstitial default"};
  std::vector<std::string> expected;
  // Four levels have three steps to a next level, so three interstitials with three events each
  // make nine events. The rewarded ad adds three more, twelve in all, and no interstitial follows
  // it because the run ends on level 4's win screen.
  for (int next = 0; next < 3; ++next) expected.insert(expected.end(), interstitial.begin(), interstitial.end());
  expected.insert(expected.end(), {"video_ads_available rewarded bonus_x2", "video_ads_started rewarded bonus_x2",
                                   "video_ads_watch rewarded bonus_x2"});
  EXPECT_EQ(AdEvents(folder), expected) << "an interstitial before each NEXT, then x2's ad on level 4's win screen";

  // A new folder gives the replay a fresh save; in the first folder it would go on from the
  // progress kept there.
  testsupport::TemporaryDirectory again;
  const EndedRun replayed = RunSniperToEnd(again, kAdsEveryLevel);
  EXPECT_EQ(replayed.out, run.out) << "one seed, one run";
}

TEST(AdsRunTest, WithNoFillTheEndScreensGoStraightOnAndX2IsNeverPressed) {
  testsupport::TemporaryDirectory folder;
  std::vector<std::string> arguments = kAdsEveryLevel;
  // Inserted at the front, so that the entries at the end keep their places for the next line.
  arguments.insert(arguments.begin(), {"--setting", "mediation.fillRate=0"});
  // Turns the 4 after --levels into a 2, as the last entry is --expect-win and the count stands
  // right before it.
  arguments[arguments.size() - 2] = "2";
  const EndedRun run = RunSniperToEnd(folder, arguments);

  ASSERT_EQ(run.status, 0) << run.err << run.log;
  EXPECT_THAT(LinesOf(run.out), ElementsAre(MatchesRegex("level 1 level1 won .*"), MatchesRegex("level 2 level2 won .*")));
  // Two levels have one step between them, hence one event. Without fill no started or watch event
  // follows it, and x2 left alone adds no rewarded event.
  EXPECT_THAT(AdEvents(folder), ElementsAre("video_ads_available interstitial default"));
}

}  // namespace
}  // namespace app
