/*
 * Checks how the static analytics calls turn into journal lines for the social and event services
 * and into log text. A level start updates three counters, the level reached, the number of starts
 * and the previous level number, and writes them to the store; the MyAnalytics component loads
 * them when it is added. Counters and level settings are static, so tests that play several runs
 * in one body call GameStatics::ResetAll between them, and a run meant to continue from stored
 * counters sets its store before StartRun.
 */
#include "analytics/MyAnalytics.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/JournalReader.h"
#include "analytics/LevelLengthTimer.h"
#include "app/GameStatics.h"
#include "platform/core/GameObject.h"
#include "platform/store/MemoryStore.h"
#include "support/GameTest.h"

namespace Tarnwick::Scripts::MyAnalytics {
namespace {

using analyticstest::JournalLines;
using analyticstest::LastEventParameters;

// The level count given to the facade. With it, levels turn random from start 31, one past this
// number.
constexpr int kAuthoredLevels = 30;

class MyAnalyticsTest : public gametest::GameTest {
 protected:
  // What the scene manager and the first scene set up at the start of a run.
  void StartRun(platform::World& world) {
    MyAnalytics::SetUniqueLevelsCount(kAuthoredLevels);
    MyAnalytics::SetLevelsRandomizer(true);
    // Adding the component loads the counters from this world's store at once, with no frame
    // needed, so the store must be in place by now.
    world.CreateObject("Analytics").AddComponent<MyAnalytics>();
  }
  [[nodiscard]] nlohmann::json LastStart() { return LastEventParameters(world_, "level_start"); }
};

TEST_F(MyAnalyticsTest, TheFirstStartEverIsLevelOneOfLoopZeroAndNotRandom) {
  StartRun(world_);
  MyAnalytics::LevelStart(world_, 1, "easy");

  // Whole lines are compared, which fixes the order of the services, the shared sequence number,
  // and the order and type of the parameters.
  EXPECT_EQ(
      JournalLines(world_),
      (std::vector<std::string>{
          R"({"seq":1,"service":"social","name":"game_start"})",
          R"({"seq":2,"service":"events","name":"level_start","params":[["level","int",1],["level_name","int",1],["level_count","int",1],["level_diff","string","easy"],["level_loop","int",0],["level_random","bool",false]]})",
      }));
  EXPECT_TRUE(
      log_.Captured("Analytics - LevelStart: currentLevel: 1 levelName: 1 totalLevelsPlayed: 1 levelLoop: 0 "
                    "levelDiff: easy levelRandom: False"));
}

TEST_F(MyAnalyticsTest, AWonLevelSendsItsFinishWithTheTimersWholeSeconds) {
  StartRun(world_);
  // The timer has to exist before the level starts, or it would miss the start and the time would
  // stay 0.
  world_.CreateObject("Timer").AddComponent<LevelLengthTimer>();
  MyAnalytics::LevelStart(world_, 4, "easy");
  Seconds(3.5);
  MyAnalytics::LevelWin(world_, 250);

  const std::vector<std::string>& lines = JournalLines(world_);
  // Two lines for the start and two for the finish, the social one first in both. The level_name
  // is the caller's 4, while level is 1 because this is the first level number ever started.
  ASSERT_EQ(lines.size(), 4U);
  EXPECT_EQ(lines[2], R"({"seq":3,"service":"social","name":"game_end"})");
  EXPECT_EQ(
      lines[3],
      R"({"seq":4,"service":"events","name":"level_finish","params":[["level","int",1],["level_name","int",4],["level_count","int",1],["level_diff","string","easy"],["level_loop","int",0],["level_random","bool",false],["result","string","win"],["time","float",3.0],["progress","int",100]]})")
      << "the score is only logged";
  EXPECT_TRUE(
      log_.Captured("Analytics - LevelWin: currentLevel: 1 levelName: 4 totalLevelsPlayed: 1 score: 250 "
                    "time: 3 progress: 100 levelDiff: easy"));
}

TEST_F(MyAnalyticsTest, ALostLevelSendsTheCallersProgressAndLogsTheScore) {
  StartRun(world_);
  MyAnalytics::LevelStart(world_, 2, "easy");
  // No timer is added in this test, which is why the log shows time: 0.
  MyAnalytics::LevelFailed(world_, 40, 7);

  const nlohmann::json finish = LastEventParameters(world_, "level_finish");
  EXPECT_EQ(finish["result"], "lose");
  EXPECT_EQ(finish["progress"], 40);
  EXPECT_FALSE(finish.contains("score"));
  EXPECT_TRUE(
      log_.Captured("Analytics - LevelFailed: currentLevel: 1 levelName: 2 totalLevelsPlayed: 1 "
                    "levelDiff: easy levelLoop: 0 levelRandom: False score: 7 time: 0 progress: 40"));
}

TEST_F(MyAnalyticsTest, OnlyAStartOfAnotherLevelNumberAdvancesTheLevel) {
  struct Case {
    std::vector<int> numbers;
    int level;
    int levelCount;
  };
  // A number is compared with the one started just before it, not with all earlier ones. In 5, 6,
  // 6, 5 the levels are 1, 2, 2, 3: the repeated 6 is a restart, and the return to 5 counts as a
  // new level. The level count takes in restarts, hence 4.
  const std::vector<Case> cases = {
      {{1}, 1, 1},
      {{3, 3, 3}, 1, 3},
      {{5, 6, 5}, 3, 3},
      {{5, 6, 6, 5}, 3, 4},
  };
  for (const Case& run : cases) {
    app::GameStatics::ResetAll();
    platform::World world(log_);  // and a store of its own, so no case loads another's counters
    StartRun(world);
    for (int number : run.numbers) MyAnalytics::LevelStart(world, number, "easy");
    const nlohmann::json start = LastEventParameters(world, "level_start");
    EXPECT_EQ(start["level"], run.level) << "after starting " << testing::PrintToString(run.numbers);
    EXPECT_EQ(start["level_count"], run.levelCount) << "after starting " << testing::PrintToString(run.numbers);
    EXPECT_EQ(start["level_name"], run.numbers.back());
  }
}

TEST_F(MyAnalyticsTest, TheLoopGrowsEveryThirtyOneLevels) {
  StartRun(world_);
  std::vector<int> loops;
  for (int number = 1; number <= 62; ++number) {
    // Each number differs from the one before, so the level equals the number and loops[i] belongs
    // to level i + 1. The values match a whole division by 31, the level count plus one: 30 / 31 =
    // 0, 31 / 31 = 1, 61 / 31 = 1, 62 / 31 = 2.
    MyAnalytics::LevelStart(world_, number, "easy");
    loops.push_back(LastStart()["level_loop"].get<int>());
  }
  EXPECT_EQ(loops[29], 0) << "level 30";
  EXPECT_EQ(loops[30], 1) << "level 31";
  EXPECT_EQ(loops[60], 1) << "level 61";
  EXPECT_EQ(loops[61], 2) << "level 62";
}

TEST_F(MyAnalyticsTest, LevelsTurnRandomAtTheThirtyFirstStartRestartsIncluded) {
  StartRun(world_);
  // Restarting level 1 raises the number of starts but leaves the level at 1. This separates the
  // two rules: randomness goes by the starts, and the loop by the level, so it is still 0 at start
  // 31.
  for (int restart = 0; restart < 30; ++restart) MyAnalytics::LevelStart(world_, 1, "easy");
  EXPECT_EQ(LastStart()["level_random"], false);
  EXPECT_EQ(LastStart()["level"], 1);
  MyAnalytics::LevelStart(world_, 1, "easy");
  EXPECT_EQ(LastStart()["level_random"], true);
  EXPECT_TRUE(log_.Captured("totalLevelsPlayed: 31 levelLoop: 0 levelDiff: easy levelRandom: True"));
}

TEST_F(MyAnalyticsTest, WithoutTheRandomiserOrTheLevelCountNoLevelIsRandom) {
  struct Case {
    const char* setUp;
    std::function<void()> configure;
    int loopAtLevelForty;
  };
  // The loop does not depend on the randomiser: at level 40 it is 40 / 31 = 1 with the randomiser
  // off. Without a level count it stays 0, so an unset count must be handled before any such
  // division.
  const std::vector<Case> cases = {
      {"randomiser off",
       [] {
         MyAnalytics::SetUniqueLevelsCount(kAuthoredLevels);
         MyAnalytics::SetLevelsRandomizer(false);
       },
       1},
      {"count never set", [] {}, 0},
  };
  for (const Case& run : cases) {
    // Both cases share world_ and its store. The second still begins at level 1, because the reset
    // clears the static counters and no MyAnalytics component is added to load the stored ones.
    app::GameStatics::ResetAll();
    run.configure();
    for (int number = 1; number <= 40; ++number) MyAnalytics::LevelStart(world_, number, "easy");
    EXPECT_EQ(LastStart()["level_random"], false) << run.setUp;
    EXPECT_EQ(LastStart()["level_loop"], run.loopAtLevelForty) << run.setUp;
  }
}

TEST_F(MyAnalyticsTest, TheCountersSurviveARestartOfTheGame) {
  // Lives outside the block so that it outlasts the first world and can be handed to the second.
  platform::MemoryStore store;
  {
    platform::World firstRun(log_);
    firstRun.SetStore(store);
    StartRun(firstRun);
    for (int number : {5, 5, 6}) MyAnalytics::LevelStart(firstRun, number, "easy");
  }
  // Starting 5, 5, 6 gives two levels, three starts and 6 as the previous number.
  EXPECT_EQ(store.GetInt("Analytics_LevelIncrementalNumber"), 2);
  EXPECT_EQ(store.GetInt("Analytics_TotalLevelStartCounter"), 3);
  EXPECT_EQ(store.GetInt("Analytics_LevelPreviousNumber"), 6);

  // Clears the counters in memory, so that what the second run continues from can only have come
  // from the store.
  app::GameStatics::ResetAll();
  world_.SetStore(store);
  StartRun(world_);
  MyAnalytics::LevelStart(world_, 6, "easy");
  EXPECT_EQ(LastStart()["level"], 2) << "level 6 was the previous start, so this is a restart";
  EXPECT_EQ(LastStart()["level_count"], 4);
  MyAnalytics::LevelStart(world_, 7, "easy");
  EXPECT_EQ(LastStart()["level"], 3);
}

TEST_F(MyAnalyticsTest, WithoutTheAnalyticsObjectTheStoredCountersAreOverwrittenFromZero) {
  world_.Store().SetInt("Analytics_LevelIncrementalNumber", 12);
  world_.Store().SetInt("Analytics_TotalLevelStartCounter", 20);
  world_.Store().SetInt("Analytics_LevelPreviousNumber", 12);
  // Had the stored values been loaded, 12 would count as a restart, giving level 12 and start 21.
  // Instead the counters begin at zero, and this start writes 1 over both.
  MyAnalytics::LevelStart(world_, 12, "easy");

  EXPECT_EQ(LastStart()["level"], 1);
  EXPECT_EQ(world_.Store().GetInt("Analytics_TotalLevelStartCounter"), 1);
  EXPECT_EQ(world_.Store().GetInt("Analytics_LevelIncrementalNumber"), 1);
}

TEST_F(MyAnalyticsTest, TheLevelNotificationsAreRaisedBeforeTheEventsAreSent) {
  StartRun(world_);
  std::vector<std::size_t> linesWhenRaised;
  // The handlers note how long the journal is at the moment they are called, which shows whether
  // the event was already sent.
  MyAnalytics::OnLevelStart.Add({}, "Count", [&] { linesWhenRaised.push_back(JournalLines(world_).size()); });
  MyAnalytics::OnLevelFinish.Add({}, "Count", [&] { linesWhenRaised.push_back(JournalLines(world_).size()); });

  MyAnalytics::LevelStart(world_, 1, "easy");
  MyAnalytics::LevelFailed(world_, 10, 0);
  MyAnalytics::LevelStart(world_, 1, "easy");
  MyAnalytics::LevelWin(world_, 0);

  // Each of the four calls adds two lines, one social and one event. A handler called before its
  // own lines are written therefore sees 0, 2, 4 and 6.
  EXPECT_EQ(linesWhenRaised, (std::vector<std::size_t>{0, 2, 4, 6}));
}

TEST_F(MyAnalyticsTest, AnAdEventGoesOnlyToEventAnalyticsWithTheConnectionAsAFlag) {
  MyAnalytics::AdsEvent(world_, "video_ads_available", "rewarded", "double_coins", "not_available", false);

  EXPECT_EQ(
      JournalLines(world_),
      (std::vector<std::string>{
          R"({"seq":1,"service":"events","name":"video_ads_available","params":[["ad_type","string","rewarded"],["placement","string","double_coins"],["result","string","not_available"],["connection","bool",false]]})",
      }));
  // The log line leaves out the result, which the journal does record, and writes the connection
  // as False.
  EXPECT_TRUE(log_.Captured("Ads Event: video_ads_available rewarded double_coins False"));
}

TEST_F(MyAnalyticsTest, TheRemainingOperationsSendTheirOwnLinesAndEvents) {
  struct Case {
    const char* operation;
    std::function<void(platform::World&)> call;
    std::vector<std::string> journal;
    const char* logLine;  // null: none
  };
  // An entry lists everything its call may write. Some calls reach both services and some only
  // one, and Log reaches neither: it writes its first text to the log and leaves out the second.
  const std::vector<Case> cases = {
      {"SkinUnlockEvent",
       [](platform::World& world) { MyAnalytics::SkinUnlockEvent(world, "Sniper3", "coins"); },
       {R"({"seq":1,"service":"events","name":"skin_unlock","params":[["skinName","string","Sniper3"],["unlockType","string","coins"]]})"},
       "SkinUnlockEvent: Sniper3 coins"},
      {"LevelUp",
       [](platform::World& world) { MyAnalytics::LevelUp(world, 9); },
       {R"({"seq":1,"service":"social","name":"levelUp"})",
        R"({"seq":2,"service":"events","name":"level_up","params":[["level","int",9]]})"},
       "Analytics - LevelUp: 9"},
      {"Tutorial",
       [](platform::World& world) { MyAnalytics::Tutorial(world, 2); },
       {R"({"seq":1,"service":"social","name":"tutorial: step_name - 2"})",
        R"({"seq":2,"service":"events","name":"tutorial","params":[["step_name","int",2]]})"},
       "Analytics - Tutorial: 2"},
      {"OnAdsShowInterstitial",
       [](platform::World& world) { MyAnalytics::OnAdsShowInterstitial(world); },
       {R"({"seq":1,"service":"social","name":"ad_shown_interstitial"})"},
       nullptr},
      {"OnAdsShowBanner",
       [](platform::World& world) { MyAnalytics::OnAdsShowBanner(world); },
       {R"({"seq":1,"service":"social","name":"banner_shown"})"},
       nullptr},
      {"OnAdsShowRewarded",
       [](platform::World& world) { MyAnalytics::OnAdsShowRewarded(world, true); },
       {R"({"seq":1,"service":"social","name":"rewarded_shown: True"})"},
       nullptr},
      {"Log",
       [](platform::World& world) { MyAnalytics::Log(world, "shop_opened", "weapons"); },
       {},
       "Analytics - Log: shop_opened"},
  };
  for (const Case& run : cases) {
    // The log is shared by all cases and has to be emptied, while a new world gives each case an
    // empty journal whose sequence starts at 1.
    log_.ClearCaptured();
    platform::World world(log_);
    run.call(world);
    EXPECT_EQ(JournalLines(world), run.journal) << run.operation;
    if (run.logLine != nullptr) {
      // The complete captured log is compared, so an additional line fails the case too.
      EXPECT_EQ(log_.CapturedLines(), std::vector<std::string>{run.logLine}) << run.operation;
    } else {
      EXPECT_TRUE(log_.CapturedLines().empty()) << run.operation;
    }
  }
}

}  // namespace
}  // namespace Tarnwick::Scripts::MyAnalytics
