// The shipped level's end screens and HUD, pressed as a player presses them:
// each button leads where it says, through the real prefabs.

#include <string>

#include <gtest/gtest.h>

#include "analytics/JournalReader.h"
#include "flow/ScenesManager.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "support/GameTest.h"

namespace {

enum class Ending { None, Won, Lost };

struct ButtonCase {
  const char* name;
  Ending ending;
  // Pressed before `button`, to clear what stands in front of it; none when null.
  const char* first;
  const char* button;
  const char* sceneAfter;
  int levelAfter;
  int failuresReported;
};

class LevelScreensTest : public gametest::FingerTest, public testing::WithParamInterface<ButtonCase> {
 protected:
  int Failures() {
    int failures = 0;
    for (const analyticstest::JournalEvent& event : analyticstest::EventsOf(analyticstest::JournalLines(world_))) {
      if (event.name == "level_finish" && event.parameters["result"] == "lose") ++failures;
    }
    return failures;
  }
};

TEST_P(LevelScreensTest, EachButtonLeadsWhereItSays) {
  const ButtonCase& press = GetParam();
  Level& level = PlayLevelOne();
  Seconds(1.5);
  if (press.ending == Ending::Won) level.killCount = level.charToKill;
  if (press.ending == Ending::Lost) level.bulletCount = static_cast<int>(level.ammoCount);
  if (press.ending != Ending::None) level.CheckCompleteLevel();
  // The retry button wakes a second after the lose screen, which shows half a second after the loss; a won level's
  // bonus box offers no-thanks three and a half seconds after the win screen.
  Seconds(press.ending == Ending::Won ? 9.0 : 2.0);
  if (press.first != nullptr) {
    Tap(std::string("Level/Level canvas/") + press.first);
    Seconds(0.5);
  }

  const platform::Handle<Level> played = level;
  Tap(std::string("Level/Level canvas/") + press.button);
  Seconds(3.0);
  EXPECT_FALSE(played) << "a new scene was loaded";
  EXPECT_EQ(world_.Scenes().front()->Name(), press.sceneAfter);
  EXPECT_EQ(ScenesManager::levelNumberCurrent, press.levelAfter);
  EXPECT_EQ(Failures(), press.failuresReported);
}

using LevelRetryTest = LevelScreensTest;

TEST_F(LevelRetryTest, TheRetryButtonIgnoresAPressInItsFirstSecondOnScreen) {
  Level& level = PlayLevelOne();
  Seconds(1.5);
  level.bulletCount = static_cast<int>(level.ammoCount);
  level.CheckCompleteLevel();
  const platform::Handle<Level> played = level;
  // Shown after half a second and faded in after one: the finger that fired the last bullet may still come down.
  Seconds(1.3);
  Tap("Level/Level canvas/looseUI/Retry button");
  Seconds(3.0);
  ASSERT_TRUE(played) << "the early press restarted the level";
  Tap("Level/Level canvas/looseUI/Retry button");
  Seconds(3.0);
  EXPECT_FALSE(played);
  EXPECT_EQ(world_.Scenes().front()->Name(), "level1");
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, LevelScreensTest,
    testing::Values(ButtonCase{"WinNext", Ending::Won, "bonusBoxUI/No thanks button", "PlayButton/Next level button",
                               "level2", 2, 0},
                    ButtonCase{"LoseRetry", Ending::Lost, nullptr, "looseUI/Retry button", "level1", 1, 2},
                    ButtonCase{"HudRestart", Ending::None, nullptr, "gameUI/Restart button", "level1", 1, 0}),
    [](const testing::TestParamInfo<ButtonCase>& button) { return std::string(button.param.name); });

}  // namespace
