/*
 * Loads a scene from JSON in a temporary folder and checks that the analytics components named
 * there are created, take their fields from the scene and pick up what the store already holds.
 * The store and the service settings are filled before the load, because components read them as
 * they are created.
 */
#include <gtest/gtest.h>

#include "analytics/LevelLengthTimer.h"
#include "analytics/MyAnalytics.h"
#include "analytics/MyAttribution.h"
#include "analytics/MyBuildSettings.h"
#include "platform/core/GameObject.h"
#include "platform/scene_io/SceneLoader.h"
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/store/KeyValueStore.h"
#include "support/GameTest.h"
#include "support/TemporaryDirectory.h"

namespace Tarnwick::Scripts::MyAnalytics {
namespace {

class AnalyticsSceneTest : public gametest::GameTest {
 protected:
  AnalyticsSceneTest() { world_.SetSceneSource(&loader_); }

  // Must stay above loader_: members are built in order of declaration, and the loader's
  // initializer reads this folder's path.
  testsupport::TemporaryDirectory folder_;
  platform::SceneLoader loader_{platform::AssetPaths({folder_.Path()})};
};

TEST_F(AnalyticsSceneTest, TheFirstSceneSetsUpTheAnalyticsComponentsByTheirNames) {
  world_.Store().SetInt("Analytics_TotalLevelStartCounter", 8);
  // The store says iOs while the scene below says android, so the result shows which of them wins.
  world_.Store().SetInt("BuildSettings: iOs", 1);
  platform::ServiceSettings::Of(world_).Set(MyAttribution::kDevKeySetting, "DEVKEY-TEST-5678");
  folder_.Write("scenes/start.json", R"({"objects": [
    {"name": "Analytics", "components": [
      {"type": "MyAnalytics"}, {"type": "LevelLengthTimer"}, {"type": "MySocialAnalytics"},
      {"type": "MyInstallTracker"}, {"type": "MyBuildSettings", "android": true}]},
    {"name": "Attribution", "components": [
      {"type": "MyAttribution", "appIdIOs": "123456789", "isDebug": true, "remoteConfig": true}]}
  ]})");
  world_.LoadSceneNow("start");
  Frames(2);

  const MyAttribution& attribution = *world_.Find("Attribution")->GetComponent<MyAttribution>();
  EXPECT_EQ(attribution.appIdIOs, "123456789");
  EXPECT_TRUE(attribution.isDebug);
  EXPECT_FALSE(platform::AttributionService::Of(world_).Started()) << "remote config starts it later";

  const auto& build = *world_.Find("Analytics")->GetComponent<Settings::MyBuildSettings>();
  EXPECT_TRUE(build.iOs) << "the stored switches replace the scene's on creation";
  EXPECT_FALSE(build.android);

  MyAnalytics::LevelStart(world_, 1, "easy");
  // The stored count of 8 plus this start makes 9; without loading it would be 1.
  EXPECT_TRUE(log_.Captured("totalLevelsPlayed: 9")) << "the stored counters were loaded";
  EXPECT_TRUE(
      MyAnalytics::OnLevelStart.Contains(*world_.Find("Analytics")->GetComponent<LevelLengthTimer>(), "OnLevelStart"));
}

}  // namespace
}  // namespace Tarnwick::Scripts::MyAnalytics
