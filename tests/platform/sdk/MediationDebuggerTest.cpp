// The diagnostic screen and banners of the simulated network.

#include "platform/sdk/MediationDebugger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sdk/MediationFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

using ::testing::HasSubstr;

// With a fill rate of 0 and a single failure code, a load here has one possible outcome: it fails
// with 204 after one second.
class MediationScreensTest : public sdktest::MediationTest {
 protected:
  // Works only while the debugger is open, because Find gives null once the screen is gone.
  [[nodiscard]] std::string Report() const {
    return world_.Find("Mediation debugger/Report")->GetComponent<Text>()->text;
  }

  const MediationSimulation settings_{.loadLatency = 1.0f, .fillRate = 0.0f, .failureCodes = {MediationError::kNoFill}};
  // Must stay below settings_, which its initialiser reads.
  SimulatedMediation& mediation_ = Install(settings_);
};

TEST_F(MediationScreensTest, TheDebuggerListsTheUnitsAsTheyStandAndCloses) {
  // Gives the later tap at kCentre something under the screen that it could press.
  MakeButton("Game button", MakeCanvas("Game"));
  mediation_.ShowMediationDebugger();
  ASSERT_NE(world_.Find("Mediation debugger"), nullptr);
  // A canvas with a higher sorting order is drawn on top, so the debugger stays visible over an
  // ad.
  EXPECT_GT(world_.Find("Mediation debugger")->GetComponent<Canvas>()->sortingOrder, AdOverlay::kSortingOrder);
  EXPECT_THAT(Report(), HasSubstr("SDK: not started\nSDK key: (none)\n"));

  Start(mediation_, settings_);
  mediation_.LoadInterstitial("interstitial-1");
  mediation_.LoadRewardedAd("rewarded-2");
  mediation_.CreateBanner("banner-3", BannerPosition::BottomCenter);
  // The screen was opened before the network started, so one frame must be enough to bring its
  // text up to date.
  world_.Frame(kFrame);
  // Keys and unit names show their last four characters: "interstitial-1" becomes "****al-1".
  EXPECT_EQ(Report(),
            "SDK: initialised\nSDK key: ****-123\nInterstitial ****al-1: loading\nRewarded ****ed-2: loading\n"
            "Banner ****er-3: hidden\n");
  // Just past the load latency of 1.0 second.
  Run(1.1);
  EXPECT_THAT(Report(), HasSubstr("Interstitial ****al-1: load failed (204)\n"));

  Tap(kCentre);
  EXPECT_EQ(counter_.pings, 0) << "the screen takes every press";
  // Asking again while the screen is open must not stack a second one, as a single tap on Close
  // has to remove it.
  mediation_.ShowMediationDebugger();
  TapAt("Mediation debugger/Close");
  world_.Frame(kFrame);
  EXPECT_EQ(world_.Find("Mediation debugger"), nullptr);
  EXPECT_FALSE(world_.GetTime().GameClockHeld());
}

TEST_F(MediationScreensTest, ABannerIsMadeHiddenThenShownAndHiddenAtTheBottomCentre) {
  mediation_.CreateBanner(kBanner, BannerPosition::BottomCenter);
  EXPECT_EQ(world_.Find("Test banner"), nullptr) << "hidden until shown";

  mediation_.ShowBanner(kBanner);
  const GameObject* strip = world_.Find("Test banner/Strip");
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(world_.Find("Test banner/Strip/Label")->GetComponent<Text>()->text, "Test banner");
  const RectFrame frame = strip->GetComponent<RectTransform>()->ScreenFrame();
  EXPECT_FLOAT_EQ(frame.Center().x, kCentre.x);
  EXPECT_FLOAT_EQ(frame.Corners()[0].y, 0.0f) << "it sits on the bottom edge";
  EXPECT_FALSE(world_.GetTime().GameClockHeld());

  // Hiding takes the objects out of the world but keeps the banner known, so it can be shown again
  // without another CreateBanner.
  mediation_.HideBanner(kBanner);
  EXPECT_EQ(world_.Find("Test banner"), nullptr);
  mediation_.ShowBanner(kBanner);
  EXPECT_NE(world_.Find("Test banner"), nullptr);
}

TEST_F(MediationScreensTest, BannersNotMadeOrMadeTwiceAreLogged) {
  mediation_.ShowBanner("unknown-banner");
  mediation_.HideBanner("unknown-banner");
  mediation_.CreateBanner(kBanner, BannerPosition::BottomCenter);
  mediation_.CreateBanner(kBanner, BannerPosition::BottomCenter);
  // "B1" is too short to show any part of it, so it is masked whole, while "unknown-banner" keeps
  // "nner".
  EXPECT_THAT(log_.CapturedLines(),
              testing::ElementsAre("mediation: ShowBanner: no banner ****nner was created; create it first",
                                   "mediation: HideBanner: no banner ****nner was created",
                                   "mediation: banner **** already exists; not made again"));
  EXPECT_EQ(world_.FindAll<Canvas>().size(), 0u) << "one banner, still hidden";
}

}  // namespace
}  // namespace platform
