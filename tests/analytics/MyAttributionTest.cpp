/*
 * Checks when the attribution component starts its service: before its first frame, or on a call
 * to Init when remoteConfig is set, and not at all without a developer key. The component copies
 * the key from the service settings when it is added, so tests set the key first, then the
 * component's fields, and then run frames.
 */
#include "analytics/MyAttribution.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/ServiceSettings.h"
#include "support/GameTest.h"

namespace Tarnwick::Scripts::MyAnalytics {
namespace {

constexpr const char* kKey = "DEVKEY-TEST-5678";

class MyAttributionTest : public gametest::GameTest {
 protected:
  [[nodiscard]] bool Started() { return platform::AttributionService::Of(world_).Started(); }
  // Looks for the complete key in the captured lines; the masked form with its last four
  // characters does not count.
  [[nodiscard]] bool KeyWasLogged() const {
    for (const std::string& line : log_.CapturedLines()) {
      if (line.find(kKey) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(MyAttributionTest, StartsBeforeItsFirstFrameWithTheKeyFromTheSettings) {
  platform::ServiceSettings::Of(world_).Set(MyAttribution::kDevKeySetting, kKey);
  MyAttribution& attribution = world_.CreateObject("AttributionCallbacks").AddComponent<MyAttribution>();
  // Set after creation but before the frame in which the service starts, so the start still sees
  // it.
  attribution.isDebug = true;
  EXPECT_EQ(attribution.devKey, kKey);
  EXPECT_FALSE(Started());

  Frames(1);

  EXPECT_TRUE(Started());
  EXPECT_TRUE(log_.Captured(
      "attribution: started with key ****5678, conversions go to \"AttributionCallbacks\", debug logging on"));
  EXPECT_FALSE(KeyWasLogged());
}

TEST_F(MyAttributionTest, WithRemoteConfigItStartsOnlyWhenInitIsCalled) {
  platform::ServiceSettings::Of(world_).Set(MyAttribution::kDevKeySetting, kKey);
  MyAttribution& attribution = world_.CreateObject("AttributionCallbacks").AddComponent<MyAttribution>();
  // Has to be set before the first frame, which would otherwise start the service.
  attribution.remoteConfig = true;
  Frames(3);
  EXPECT_FALSE(Started());

  attribution.Init();
  EXPECT_TRUE(Started());
}

TEST_F(MyAttributionTest, WithoutAKeyTheServiceIsNotStartedAndSaysSo) {
  // No key is put into the settings here, so the start is attempted and turned down with a log
  // line.
  world_.CreateObject("AttributionCallbacks").AddComponent<MyAttribution>();
  Frames(1);
  EXPECT_FALSE(Started());
  EXPECT_TRUE(log_.Captured("attribution: no developer key; tracking is not started"));
}

}  // namespace
}  // namespace Tarnwick::Scripts::MyAnalytics
