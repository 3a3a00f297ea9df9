// Leaving a level for the next one: the counters, the store and the scene played.

#include <string>

#include <gtest/gtest.h>

#include "analytics/JournalReader.h"
#include "flow/ScenesManager.h"
#include "level/Level.h"
#include "level/LevelTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/haptics/Haptics.h"
#include "platform/store/KeyValueStore.h"
#include "shared/StoreKeys.h"
#include "support/GameTest.h"

namespace {

// Plays levels in a scratch world and leaves them by the next, retry or exit calls, then checks
// the loaded scene, the ScenesManager counters and the values in the store. PlayLevel seeds the
// store, loads a first scene holding the manager and then the level, so the manager's static
// counters are set up before the level runs. A scene change takes effect only some time after the
// call, so the tests let about three seconds pass before they look. The derived fixtures run the
// same steps for several level numbers and scenes.
class LevelEndTest : public gametest::GameSceneTest {
 protected:
  // The first scene's manager with its random pool, then level `number`, played in scene `scene` (its own number up to
  // the thirtieth).
  Level& PlayLevel(int number, int scene = 0) {
    // The store is filled before this scene loads, because the level number reaches the manager
    // only that way; nothing here sets its static counters directly.
    WriteScene("first", R"({"objects": [{"name": "Manager",
                                         "components": [{"type": "ScenesManager"}, {"type": "IntRandom"}]}]})");
    world_.Store().SetInt(store_key::kLevelNumber, number);
    if (scene != 0) world_.Store().SetInt(store_key::kRandomScene, scene);
    world_.LoadSceneNow("first");
    world_.Frame(kFrame);
    // All thirty scenes are written, so whichever number is drawn later has a scene to load. Each
    // asks for three kills, which the progress figure of the retry test depends on.
    for (int authored = 1; authored <= 30; ++authored) {
      WriteScene("level" + std::to_string(authored), leveltest::LevelScene({{"charToKill", 3}}));
    }
    // Number 29 with no scene loads level29, while number 31 with scene 12 loads level12. A number
    // above thirty needs a scene, since no level31 is written.
    world_.LoadSceneNow("level" + std::to_string(scene != 0 ? scene : number));
    world_.Frame(kFrame);
    return *world_.FindFirst<Level>();
  }
  [[nodiscard]] std::string LoadedScene() const { return world_.Scenes().front()->Name(); }
};

TEST_F(LevelEndTest, TheNextLevelAdvancesAndStoresTheCountersAndLoadsTheFollowingScene) {
  Level& level = PlayLevel(29);
  level.NextLevel();
  // At 0.9 seconds the counter must still read 29, which shows that the advance belongs to the
  // scene change and not to the call itself.
  Seconds(0.9);
  EXPECT_EQ(ScenesManager::levelNumberCurrent, 29) << "the view closes first";
  Seconds(2.0);

  EXPECT_EQ(LoadedScene(), "level30");
  EXPECT_EQ(ScenesManager::levelNumberCurrent, 30);
  EXPECT_EQ(ScenesManager::levelTotalCounter, 2);
  const platform::KeyValueStore& store = world_.Store();
  EXPECT_EQ(store.GetInt(store_key::kLevelNumber, 0), 30);
  EXPECT_EQ(store.GetInt(store_key::kLevelTotalCounter, 0), 2);
  // Level 30 still plays its own scene, so nothing is drawn and the key stays absent.
  EXPECT_FALSE(store.HasKey(store_key::kRandomScene));
  ASSERT_FALSE(platform::Haptics::Of(world_).Requests().empty());
  EXPECT_EQ(platform::Haptics::Of(world_).Requests().back().kind, platform::HapticKind::LightImpact);
}

// From the thirtieth level on, each next level draws its scene: the 31st after
// the 30th, and the 32nd after the 31st, which played a drawn scene itself.
class LevelPastTheLastTest : public LevelEndTest, public testing::WithParamInterface<int> {};

TEST_P(LevelPastTheLastTest, TheNextSceneIsDrawnAndRemembered) {
  const int finished = GetParam();
  // Level 31 starts with scene 12 already stored, as if drawn earlier; level 30 starts with no
  // drawn scene at all.
  Level& level = PlayLevel(finished, finished > 30 ? 12 : 0);
  level.NextLevel();
  Seconds(3.0);

  EXPECT_EQ(ScenesManager::levelNumberCurrent, finished + 1);
  // The default of 0 lies outside the accepted range of 1 to 29, so a missing key fails the next
  // check.
  const int drawn = world_.Store().GetInt(store_key::kRandomScene, 0);
  EXPECT_GE(drawn, 1);
  EXPECT_LE(drawn, 29);
  // The store, the static and the loaded scene must agree on one number, or a later retry could
  // replay a different scene.
  EXPECT_EQ(ScenesManager::levelNRand, drawn);
  EXPECT_EQ(LoadedScene(), "level" + std::to_string(drawn));
  EXPECT_EQ(world_.Store().GetInt(store_key::kLevelNumber, 0), finished + 1);
  EXPECT_EQ(world_.Store().GetInt(store_key::kLevelTotalCounter, 0), 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPastTheLastTest, testing::Values(30, 31));

TEST_F(LevelEndTest, ASecondPressDuringTheWipeDoesNotSkipALevel) {
  Level& level = PlayLevel(3);
  level.NextLevel();
  Seconds(0.5);
  // This press comes half a second into the change begun by the first. Were it taken too, level 3
  // could lead to 5 instead of 4.
  level.NextLevel();
  Seconds(3.0);
  EXPECT_EQ(ScenesManager::levelNumberCurrent, 4);
  EXPECT_EQ(LoadedScene(), "level4");
}

struct RestartCase {
  const char* name;
  int level;
  int scene;  // the random scene the level plays, past the thirtieth
  const char* reloaded;
};

class LevelRestartTest : public LevelEndTest, public testing::WithParamInterface<RestartCase> {};

// A retry draws nothing new: level 31 playing scene 12 comes back to level12, with the level
// number still 31 and the total counter still at its starting 1.
TEST_P(LevelRestartTest, RetryingReplaysTheSameSceneAndKeepsTheCounters) {
  Level& level = PlayLevel(GetParam().level, GetParam().scene);
  level.RestartLevel();
  Seconds(3.0);
  EXPECT_EQ(LoadedScene(), GetParam().reloaded);
  EXPECT_EQ(ScenesManager::levelNumberCurrent, GetParam().level);
  EXPECT_EQ(ScenesManager::levelTotalCounter, 1);
  EXPECT_EQ(world_.Store().GetInt(store_key::kLevelNumber, 0), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRestartTest,
                         testing::Values(RestartCase{"Authored", 30, 0, "level30"},
                                         RestartCase{"Replayed", 31, 12, "level12"}),
                         [](const testing::TestParamInfo<RestartCase>& restart) { return restart.param.name; });

TEST_F(LevelEndTest, RetryReportsTheShareOfTargetsKilledAndTheHudRestartReportsNothing) {
  Level& level = PlayLevel(4);
  // One kill is set by hand, so the share is 100 / 3, cut to 33. The event is read straight after
  // the call, before the scene reloads.
  level.killCount = 1;
  level.RestartLevel();
  const nlohmann::json failure = analyticstest::LastEventParameters(world_, "level_finish");
  EXPECT_EQ(failure["result"], "lose");
  EXPECT_EQ(failure["progress"], 33) << "one of three, rounded down";
  Seconds(3.0);

  // The retry has already reported a finish, so the count is taken as a baseline and must not
  // grow. The level is looked up again below because the reload replaced the one `level` refers
  // to.
  const int finishes = analyticstest::EventCount(world_, "level_finish");
  world_.FindFirst<Level>()->ExitLevel();
  Seconds(3.0);
  EXPECT_EQ(LoadedScene(), "level4");
  EXPECT_EQ(analyticstest::EventCount(world_, "level_finish"), finishes);
}

TEST_F(LevelEndTest, OnceTheViewClosesForOneButtonNoOtherStartsAnotherChange) {
  Level& level = PlayLevel(7);
  level.RestartLevel();
  Seconds(0.5);
  // Both calls fall within the change the retry began. Had the first been taken, level8 would load
  // and the number would be 8.
  level.NextLevel();
  level.ExitLevel();
  Seconds(3.0);
  EXPECT_EQ(LoadedScene(), "level7");
  EXPECT_EQ(ScenesManager::levelNumberCurrent, 7);
  EXPECT_EQ(platform::Haptics::Of(world_).Requests().size(), 1u) << "one button press was taken";
}

}  // namespace
