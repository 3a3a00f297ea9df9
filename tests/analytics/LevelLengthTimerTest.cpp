/*
 * Checks the timer that measures a level in whole seconds of scaled time. MyAnalytics raises
 * OnLevelStart, on which the timer sets its static Value to zero and starts counting, and
 * OnLevelFinish, on which it stops; the level_finish event sent after that carries Value as its
 * time. Value and the two lists are static and outlast a timer, so the test with several cases
 * resets the statics before each one.
 */
#include "analytics/LevelLengthTimer.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/JournalReader.h"
#include "analytics/MyAnalytics.h"
#include "app/GameStatics.h"
#include "platform/core/GameObject.h"
#include "support/GameTest.h"

namespace Tarnwick::Scripts::MyAnalytics {
namespace {

class LevelLengthTimerTest : public gametest::GameTest {
 protected:
  LevelLengthTimer& MakeTimer() { return world_.CreateObject("Timer").AddComponent<LevelLengthTimer>(); }
  void StartLevel() { MyAnalytics::LevelStart(world_, 1, "easy"); }
};

TEST_F(LevelLengthTimerTest, ALevelReportsTheWholeSecondsOfScaledTimeItLasted) {
  struct Case {
    const char* level;
    double realSeconds;
    float timeScale;
    std::function<void(platform::World&)> end;
    float reported;
  };
  // Part seconds are dropped, not rounded: 3.5 reports 3 and 0.8 reports 0. At half speed 4.5 real
  // seconds are 2.25 scaled ones, which report 2.
  const std::vector<Case> cases = {
      {"won after 3.5 s", 3.5, 1.0f, [](platform::World& world) { MyAnalytics::LevelWin(world, 0); }, 3.0f},
      {"lost after 0.8 s", 0.8, 1.0f, [](platform::World& world) { MyAnalytics::LevelFailed(world, 50, 0); }, 0.0f},
      {"won after 4.5 s at half speed", 4.5, 0.5f, [](platform::World& world) { MyAnalytics::LevelWin(world, 0); },
       2.0f},
  };
  for (const Case& run : cases) {
    app::GameStatics::ResetAll();
    LevelLengthTimer& timer = MakeTimer();
    world_.GetTime().SetTimeScale(run.timeScale);
    StartLevel();
    Seconds(run.realSeconds);
    run.end(world_);
    EXPECT_EQ(analyticstest::LastEventParameters(world_, "level_finish")["time"], run.reported) << run.level;
    // The old timer goes before the next case makes its own, so that a single timer follows each
    // level.
    world_.Destroy(timer.GetGameObject());
    Frames(1);
  }
}

TEST_F(LevelLengthTimerTest, ASecondStartWithoutAFinishCountsAgainFromZero) {
  MakeTimer();
  StartLevel();
  Seconds(2.5);
  ASSERT_EQ(LevelLengthTimer::Value, 2.0f);
  StartLevel();
  EXPECT_EQ(LevelLengthTimer::Value, 0.0f);
  // A first count left running at 2.5 s would tick again 0.5 s after the restart, and with the new
  // count's tick at 1 s the value would be 2.
  Seconds(1.2);
  EXPECT_EQ(LevelLengthTimer::Value, 1.0f) << "the first start's count must not run on beside the second";
}

TEST_F(LevelLengthTimerTest, AFinishKeepsTheCountUntilTheNextStart) {
  MakeTimer();
  StartLevel();
  Seconds(2.2);
  MyAnalytics::LevelWin(world_, 0);
  Seconds(3.0);
  EXPECT_EQ(LevelLengthTimer::Value, 2.0f);
  StartLevel();
  EXPECT_EQ(LevelLengthTimer::Value, 0.0f);
}

TEST_F(LevelLengthTimerTest, ItFollowsTheLevelsOnlyWhileEnabled) {
  LevelLengthTimer& timer = MakeTimer();
  EXPECT_TRUE(MyAnalytics::OnLevelStart.Contains(timer, "OnLevelStart"));
  EXPECT_TRUE(MyAnalytics::OnLevelFinish.Contains(timer, "OnLevelFinish"));
  StartLevel();
  Seconds(1.5);
  MyAnalytics::LevelWin(world_, 0);

  timer.SetEnabled(false);
  EXPECT_FALSE(MyAnalytics::OnLevelStart.Contains(timer, "OnLevelStart"));
  EXPECT_FALSE(MyAnalytics::OnLevelFinish.Contains(timer, "OnLevelFinish"));
  // Nothing resets Value now, so it keeps the 1 counted during the 1.5 s level above.
  StartLevel();
  EXPECT_EQ(LevelLengthTimer::Value, 1.0f) << "a disabled timer does not hear the start";

  timer.SetEnabled(true);
  StartLevel();
  EXPECT_EQ(LevelLengthTimer::Value, 0.0f);
  EXPECT_EQ(MyAnalytics::OnLevelStart.Count(), 2U) << "the do-nothing handler and the timer, once";
}

TEST_F(LevelLengthTimerTest, ADestroyedTimerStopsCountingAndLeavesTheLists) {
  LevelLengthTimer& timer = MakeTimer();
  StartLevel();
  Seconds(1.5);
  world_.Destroy(timer.GetGameObject());
  Seconds(2.0);
  // Value can still be read without its timer; had the count gone on, it would have reached 3.
  EXPECT_EQ(LevelLengthTimer::Value, 1.0f);
  // What remains in each list is the do-nothing handler.
  EXPECT_EQ(MyAnalytics::OnLevelStart.Count(), 1U);
  EXPECT_EQ(MyAnalytics::OnLevelFinish.Count(), 1U);
}

}  // namespace
}  // namespace Tarnwick::Scripts::MyAnalytics
