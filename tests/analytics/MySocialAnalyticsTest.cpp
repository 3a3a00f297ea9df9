/*
 * Checks how the social analytics component brings up the world's social service and activates the
 * app. Adding the component starts the initialisation; once that ends, the app is activated if the
 * service is up, and a failure is logged if it is not. The default service needs frames to come
 * up, so those tests step the world before they read the log, while the failing double ends at
 * once and needs none.
 */
#include "analytics/MySocialAnalytics.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/sdk/SocialService.h"
#include "support/GameTest.h"

namespace Tarnwick::Scripts::MyAnalytics {
namespace {

// A social service whose initialisation finishes at once without success, as
// on a phone without its configuration.
class FailingSocialService final : public platform::SocialService {
 public:
  // The callback runs before this call returns, while IsInitialised still says false, which
  // together make up the failure.
  void Initialise(platform::Handle<platform::Component>, std::function<void()> done) override { done(); }
  [[nodiscard]] bool IsInitialised() const override { return false; }
  void ActivateApp() override { ++activations; }
  void LogAppEvent(std::string_view) override {}
  void Step(platform::World&) override {}

  // Counted here because this double writes no log line for Activations() to find.
  int activations = 0;
};

class MySocialAnalyticsTest : public gametest::GameTest {
 protected:
  void AddSocialAnalytics(const std::string& name) { world_.CreateObject(name).AddComponent<MySocialAnalytics>(); }
  [[nodiscard]] int Activations() const {
    int count = 0;
    for (const std::string& line : log_.CapturedLines()) count += line == "social: app activated" ? 1 : 0;
    return count;
  }
};

TEST_F(MySocialAnalyticsTest, TheFirstCopyInitialisesTheServiceAndActivatesTheAppWhenItIsUp) {
  AddSocialAnalytics("Social");
  EXPECT_EQ(Activations(), 0);
  Frames(2);
  EXPECT_TRUE(platform::SocialService::Of(world_).IsInitialised());
  EXPECT_EQ(Activations(), 1);
  EXPECT_TRUE(log_.Captured("Analytics - social SDK initialised"));
}

TEST_F(MySocialAnalyticsTest, ACopyMadeOnceTheServiceIsUpOnlyActivatesTheApp) {
  AddSocialAnalytics("Social");
  Frames(2);
  // Drops the first copy's lines, so the exact comparison below sees only what the second copy
  // caused.
  log_.ClearCaptured();

  AddSocialAnalytics("SecondSocial");
  Frames(2);

  EXPECT_EQ(log_.CapturedLines(), std::vector<std::string>{"social: app activated"});
}

TEST_F(MySocialAnalyticsTest, AFailedInitialisationIsLoggedAndTheAppIsNotActivated) {
  // The world takes ownership, and the reference is kept to read the counter. The double must be
  // in place before the component is added, because that is when the service is called.
  auto& social = static_cast<FailingSocialService&>(
      world_.AddSystem(platform::FrameStage::Render, std::make_unique<FailingSocialService>()));
  AddSocialAnalytics("Social");
  EXPECT_EQ(social.activations, 0);
  EXPECT_TRUE(log_.Captured("Analytics - social SDK initialisation failed"));
}

}  // namespace
}  // namespace Tarnwick::Scripts::MyAnalytics
