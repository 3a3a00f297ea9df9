// Leaving a level for the next one: the counters, the store and the scene played.

#include <string>

#include <gtest/gtest.h>

#include "flow/ScenesManager.h"
#include "level/Level.h"
#include "level/LevelTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/haptics/Haptics.h"
#include "platform/store/KeyValueStore.h"
#include "support/GameTest.h"

namespace {

class LevelEndTest : public gametest::GameSceneTest {
 protected:
  // The first scene's manager with its random pool, then level `number`.
  Level& PlayLevel(int number) {
    WriteScene("first", R"({"objects": [{"name": "Manager",
                                         "components": [{"type": "ScenesManager"}, {"type": "IntRandom"}]}]})");
    world_.Store().SetInt("levelN", number);
    world_.LoadSceneNow("first");
    world_.Frame(kFrame);
    for (int scene = 1; scene <= 30; ++scene) WriteScene("level" + std::to_string(scene), leveltest::LevelScene());
    world_.LoadSceneNow("level" + std::to_string(number));
    world_.Frame(kFrame);
    return *world_.FindFirst<Level>();
  }
  [[nodiscard]] std::string LoadedScene() const { return world_.Scenes().front()->Name(); }
};

TEST_F(LevelEndTest, TheNextLevelAdvancesAndStoresTheCountersAndLoadsTheFollowingScene) {
  Level& level = PlayLevel(29);
  level.NextLevel();
  Seconds(0.9);
  EXPECT_EQ(ScenesManager::levelNumberCurrent, 29) << "the view closes first";
  Seconds(2.0);

  EXPECT_EQ(LoadedScene(), "level30");
  EXPECT_EQ(ScenesManager::levelNumberCurrent, 30);
  EXPECT_EQ(ScenesManager::levelTotalCounter, 2);
  const platform::KeyValueStore& store = world_.Store();
  EXPECT_EQ(store.GetInt("levelN", 0), 30);
  EXPECT_EQ(store.GetInt("levelTotalCounter", 0), 2);
  EXPECT_FALSE(store.HasKey("levelNRand"));
  ASSERT_FALSE(platform::Haptics::Of(world_).Requests().empty());
  EXPECT_EQ(platform::Haptics::Of(world_).Requests().back().kind, platform::HapticKind::LightImpact);
}

TEST_F(LevelEndTest, PastTheLastAuthoredLevelTheNextSceneIsDrawnAndRemembered) {
  Level& level = PlayLevel(30);
  level.NextLevel();
  Seconds(3.0);

  EXPECT_EQ(ScenesManager::levelNumberCurrent, 31);
  const int drawn = world_.Store().GetInt("levelNRand", 0);
  EXPECT_GE(drawn, 1);
  EXPECT_LE(drawn, 29);
  EXPECT_EQ(ScenesManager::levelNRand, drawn);
  EXPECT_EQ(LoadedScene(), "level" + std::to_string(drawn));
  EXPECT_EQ(world_.Store().GetInt("levelN", 0), 31);
}

TEST_F(LevelEndTest, ASecondPressDuringTheWipeDoesNotSkipALevel) {
  Level& level = PlayLevel(3);
  level.NextLevel();
  Seconds(0.5);
  level.NextLevel();
  Seconds(3.0);
  EXPECT_EQ(ScenesManager::levelNumberCurrent, 4);
  EXPECT_EQ(LoadedScene(), "level4");
}

}  // namespace
