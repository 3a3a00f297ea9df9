// The stored sound switch, pressed as a player presses it on the start screen and on the level's HUD.

#include <string>

#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/store/KeyValueStore.h"
#include "shared/StoreKeys.h"
#include "support/GameTest.h"

namespace {

// Drives the sound switch with simulated taps and checks that the stored value, the audio engine
// and the visible icons agree. One test starts from an empty store and presses the start screen's
// toggle off and on; the other stores off first and turns sound on from the level HUD. Icons are
// checked by whether their path can be found.
class SoundSettingTest : public gametest::FingerTest {
 protected:
  // Runs before the base class's members are destroyed, so world_ is still alive here and drops
  // its input source before teardown goes on.
  ~SoundSettingTest() override { world_.SetInputSource(nullptr); }

  [[nodiscard]] bool Shown(const std::string& path) const { return world_.Find(path) != nullptr; }
  [[nodiscard]] bool SoundOn() { return platform::Audio::Of(world_).Enabled(); }
  // Gives an empty string when nothing has played, since back() on an empty list is undefined.
  [[nodiscard]] std::string LastPlayed() {
    const auto& plays = platform::Audio::Of(world_).Plays();
    return plays.empty() ? "" : plays.back().sound;
  }
};

TEST_F(SoundSettingTest, TheStartScreensSwitchStoresEachPressAndSilencesTheGame) {
  const std::string toggle = "Start canvas/Start screen/Sound toggle";
  world_.LoadSceneNow("start");
  Seconds(1.2);
  EXPECT_TRUE(SoundOn()) << "an empty store means sound on";
  EXPECT_TRUE(Shown(toggle + "/Switch on"));
  EXPECT_FALSE(Shown(toggle + "/Switch off"));

  Tap(toggle);
  // The fallback of -1 tells a missing key from a stored 0.
  EXPECT_EQ(world_.Store().GetInt(store_key::kSound, -1), 0);
  EXPECT_FALSE(SoundOn());
  EXPECT_TRUE(Shown(toggle + "/Switch off"));
  EXPECT_FALSE(Shown(toggle + "/Switch on"));

  Tap(toggle);
  EXPECT_EQ(world_.Store().GetInt(store_key::kSound, -1), 1);
  EXPECT_TRUE(SoundOn());
  EXPECT_EQ(LastPlayed(), "click") << "the press that turns the sound on is heard";
  EXPECT_TRUE(Shown(toggle + "/Switch on"));
}

TEST_F(SoundSettingTest, TheHudsButtonReadsTheStoredSwitchAndTogglesIt) {
  // Stored before the level loads, so the HUD has to start from off.
  world_.Store().SetInt(store_key::kSound, 0);
  PlayLevelOne();
  Frames(2);
  const std::string button = "Level/Level canvas/gameUI/Sound button";
  EXPECT_FALSE(SoundOn());
  EXPECT_TRUE(Shown(button + "/Sound off"));
  EXPECT_FALSE(Shown(button + "/Sound on"));

  Tap(button);
  EXPECT_EQ(world_.Store().GetInt(store_key::kSound, -1), 1);
  EXPECT_TRUE(SoundOn());
  // Finding the nested wave shows that the on icon is up together with its child.
  EXPECT_TRUE(Shown(button + "/Sound on/Wave far"));
  EXPECT_FALSE(Shown(button + "/Sound off"));
}

}  // namespace
