// A button is held off for its first second on screen.

#include <gtest/gtest.h>

#include "effects/WaitOnStart.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "support/GameTest.h"

namespace {

// The button hangs under a screen, so tests show and hide it by switching the parent. It exists
// before any test adds WaitOnStart, which holds it as soon as it is shown.
class WaitOnStartTest : public gametest::GameTest {
 protected:
  platform::GameObject& screen_ = world_.CreateObject("Screen");
  platform::GameObject& object_ = world_.CreateObject("Retry", &screen_.GetTransform());
  platform::Button& button_ = object_.AddComponent<platform::Button>();
};

TEST_F(WaitOnStartTest, TheButtonWakesOneSecondOfGameTimeAfterItIsShown) {
  // Hidden first, so that adding the component does not start the wait.
  screen_.SetActive(false);
  object_.AddComponent<WaitOnStart>();
  Frames(30);
  EXPECT_TRUE(button_.interactable) << "not shown yet";
  screen_.SetActive(true);
  Frames(1);
  EXPECT_FALSE(button_.interactable);
  // At half speed the second of game time takes two.
  world_.GetTime().SetTimeScale(0.5f);
  // 1.9 s at half speed is 0.95 s of game time, and with the one frame before it still short of a
  // second. The next 0.2 s adds 0.1 s and passes it.
  Seconds(1.9);
  EXPECT_FALSE(button_.interactable);
  Seconds(0.2);
  EXPECT_TRUE(button_.interactable);
}

TEST_F(WaitOnStartTest, AButtonHiddenBeforeItWokeIsHeldAnewEachTimeItIsShown) {
  object_.AddComponent<WaitOnStart>();
  EXPECT_FALSE(button_.interactable) << "held from the moment it is shown, not a frame later";
  Seconds(0.5);
  screen_.SetActive(false);
  Seconds(2.0);
  EXPECT_FALSE(button_.interactable) << "never shown long enough";
  screen_.SetActive(true);
  // Had the first 0.5 s been kept, the total would now be 1.4 s and the button awake. Each showing
  // starts from zero.
  Seconds(0.9);
  EXPECT_FALSE(button_.interactable);
  Seconds(0.2);
  EXPECT_TRUE(button_.interactable);
}

TEST_F(WaitOnStartTest, WithoutAButtonItSaysSo) {
  world_.CreateObject("Label").AddComponent<WaitOnStart>();
  Frames(1);
  EXPECT_TRUE(log_.Captured("Label: WaitOnStart needs a Button"));
}

}  // namespace
