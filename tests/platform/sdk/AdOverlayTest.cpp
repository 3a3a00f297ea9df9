// Shown ads: the overlay, the held game clock, closing, rewards and display failures.

#include "platform/sdk/AdOverlay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/FakeSceneSource.h"
#include "platform/sdk/MediationFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using sdktest::AdListener;

// A started network with one loaded ad of each format and a game button
// beneath where the ads appear.
class AdOverlayTest : public sdktest::MediationTest {
 protected:
  // The short run lets both loads come through; what the listener heard of them is then cleared,
  // so a test hears only what its own calls cause.
  AdOverlayTest() {
    MakeButton("Game button", MakeCanvas("Game", 9999));
    Start(mediation_, settings_);
    mediation_.LoadInterstitial(kInterstitial);
    mediation_.LoadRewardedAd(kRewarded);
    Run(0.1);
    listener_.heard.clear();
  }

  [[nodiscard]] std::string Countdown() const { return world_.Find("Test ad/Countdown")->GetComponent<Text>()->text; }

  // Declared ahead of mediation_, whose initialiser reads it; listener_ in turn needs mediation_.
  const MediationSimulation settings_{.loadLatency = 0.0f, .countdownSeconds = 3.0f, .rewardLabel = "Coins",
                                      .rewardAmount = 5};
  SimulatedMediation& mediation_ = Install(settings_);
  AdListener& listener_ = MakeListener(mediation_);
};

TEST_F(AdOverlayTest, AShownAdCoversEverythingAndHoldsTheGameClock) {
  mediation_.ShowRewardedAd(kRewarded);
  ASSERT_NE(world_.Find("Test ad"), nullptr) << "the overlay is up when the show returns";
  EXPECT_TRUE(world_.GetTime().GameClockHeld());
  EXPECT_FALSE(mediation_.IsRewardedAdReady(kRewarded));
  // The overlay and the held clock are checked before a frame has run, the events to listeners
  // after one.
  world_.Frame(kFrame);
  EXPECT_THAT(listener_.heard, ElementsAre("displayed R1"));

  const Canvas* canvas = world_.Find("Test ad")->GetComponent<Canvas>();
  EXPECT_GT(canvas->sortingOrder, 9999) << "above the game's fade";
  EXPECT_EQ(world_.Find("Test ad/Title")->GetComponent<Text>()->text, "Test ad");
  EXPECT_EQ(world_.Find("Test ad/Format")->GetComponent<Text>()->text, "Rewarded");

  const double gameTime = world_.GetTime().GameTime();
  Tap(kCentre);
  Run(1.0);
  EXPECT_EQ(world_.GetTime().GameTime(), gameTime);
  EXPECT_EQ(counter_.pings, 0) << "nothing beneath the ad takes a press";
  // The countdown starts at 3, and the second just run leaves 2.
  EXPECT_EQ(Countdown(), "2") << "the countdown runs on real time";
  EXPECT_THAT(listener_.heard, ElementsAre("displayed R1", "clicked R1")) << "a press on the ad is a click on it";
}

TEST_F(AdOverlayTest, ARewardedAdWatchedToTheEndPaysItsRewardThenHides) {
  mediation_.ShowRewardedAd(kRewarded);
  Run(3.0);
  EXPECT_EQ(Countdown(), "0");
  TapAt("Test ad/Close");
  // The reward comes before the hide, so a game that resumes on hidden already has it.
  EXPECT_THAT(listener_.heard, ElementsAre("displayed R1", "reward R1 Coins 5", "hidden R1"));
  EXPECT_FALSE(world_.GetTime().GameClockHeld());
  world_.Frame(kFrame);
  EXPECT_EQ(world_.Find("Test ad"), nullptr);
  EXPECT_EQ(mediation_.ShownOverlay(), nullptr);
  EXPECT_FALSE(mediation_.IsRewardedAdReady(kRewarded)) << "the ad is used up";
}

TEST_F(AdOverlayTest, EveryEventTheGameHearsIsKeptForTheInspectorWithItsTimeAndUnitMasked) {
  // No ad was loaded for this id, so it fails to display. It is long enough to show how masking
  // works: the last four characters are kept, while I1 and R1 are hidden whole.
  mediation_.ShowInterstitial("interstitial-unit-7781");
  mediation_.ShowRewardedAd(kRewarded);
  Run(1.0);
  Tap(kCentre);
  Run(2.5);
  TapAt("Test ad/Close");
  EXPECT_THAT(listener_.heard, ElementsAre("failedToDisplay interstitial-unit-7781 -5602", "displayed R1",
                                           "clicked R1", "reward R1 Coins 5", "hidden R1"));
  std::vector<std::string> recorded;
  for (const AdEvent& event : mediation_.RecentEvents()) {
    recorded.push_back(event.format + " " + event.adUnitId + " " + event.name + " " + std::to_string(event.errorCode));
  }
  // The two spaces after SDK come from an empty unit id. The load events are here although the
  // fixture cleared the listener, since the network keeps its own record.
  EXPECT_THAT(recorded, ElementsAre("SDK  initialised 0", "Interstitial **** loaded 0", "Rewarded **** loaded 0",
                                    "Interstitial ****7781 failed to display -5602", "Rewarded **** displayed 0",
                                    "Rewarded **** clicked 0", "Rewarded **** reward 0", "Rewarded **** hidden 0"));
  // Entries 4 and 7 are displayed and hidden, about 3.5 s of real time apart.
  EXPECT_DOUBLE_EQ(mediation_.RecentEvents()[4].gameTime, mediation_.RecentEvents()[7].gameTime)
      << "the game clock stands while the ad is up";
}

// A rewarded ad can be closed before its countdown ends, at the cost of the reward: here 1 s of 3
// has run.
TEST_F(AdOverlayTest, ARewardedAdClosedEarlyHidesWithoutAReward) {
  mediation_.ShowRewardedAd(kRewarded);
  Run(1.0);
  ASSERT_TRUE(world_.Find("Test ad/Close")->GetComponent<Button>()->IsClickable());
  TapAt("Test ad/Close");
  EXPECT_THAT(listener_.heard, ElementsAre("displayed R1", "hidden R1"));
  EXPECT_FALSE(world_.GetTime().GameClockHeld());
}

TEST_F(AdOverlayTest, AnInterstitialClosesOnlyOnceItsCountdownEnds) {
  mediation_.ShowInterstitial(kInterstitial);
  world_.Frame(kFrame);
  EXPECT_EQ(world_.Find("Test ad/Format")->GetComponent<Text>()->text, "Interstitial");
  const Button& close = *world_.Find("Test ad/Close")->GetComponent<Button>();
  EXPECT_FALSE(close.IsClickable());
  EXPECT_TRUE(close.ClickLeadsTo("AdOverlay", "Close")) << "a script clicks it as AdOverlay.Close";
  // Both ways of closing are tried, a press on the button and a direct call, and the ad has to
  // stay up through each.
  TapAt("Test ad/Close");
  mediation_.ShownOverlay()->Close();
  world_.Frame(kFrame);
  EXPECT_NE(world_.Find("Test ad"), nullptr);
  EXPECT_TRUE(log_.Captured("AdOverlay: an interstitial closes once its countdown ends (3 s left); not closed"));

  Run(3.0);
  ASSERT_TRUE(close.IsClickable());
  TapAt("Test ad/Close");
  EXPECT_THAT(listener_.heard, ElementsAre("hidden I1")) << "interstitials pay no reward";
  EXPECT_FALSE(world_.GetTime().GameClockHeld());
}

// Two different refusals: -5602 for a unit with no ad loaded, and -5604 for a loaded ad asked for
// while another is showing.
TEST_F(AdOverlayTest, ShowingWhatCannotBeShownFailsToDisplayAndShowsNothing) {
  mediation_.ShowRewardedAd("not-loaded");
  world_.Frame(kFrame);
  EXPECT_THAT(listener_.heard, ElementsAre("failedToDisplay not-loaded -5602"));
  EXPECT_EQ(world_.Find("Test ad"), nullptr);
  EXPECT_FALSE(world_.GetTime().GameClockHeld());

  mediation_.ShowInterstitial(kInterstitial);
  mediation_.ShowRewardedAd(kRewarded);
  world_.Frame(kFrame);
  EXPECT_THAT(listener_.heard, ElementsAre("failedToDisplay not-loaded -5602", "failedToDisplay R1 -5604"));
  EXPECT_TRUE(mediation_.IsRewardedAdReady(kRewarded)) << "a show refused while another is up leaves the ad";
}

// A rate of 1 makes every show fail, which calls for a network of its own, apart from the
// fixture's settings. Unlike a refused show, this failure spends the ad, so it is no longer ready
// afterwards.
TEST(AdDisplayFailureTest, ADisplayFailureShowsNothingAndUsesTheAdUp) {
  sdktest::StartedNetwork network({.loadLatency = 0.0f, .displayFailureRate = 1.0f});
  network.mediation.LoadInterstitial("I1");
  network.Frames(1);
  ASSERT_TRUE(network.mediation.IsInterstitialReady("I1"));

  network.mediation.ShowInterstitial("I1");
  network.Frames(1);
  EXPECT_THAT(network.listener.heard, ElementsAre("loaded I1", "failedToDisplay I1 -5603"));
  EXPECT_EQ(network.world.Find("Test ad"), nullptr);
  EXPECT_FALSE(network.world.GetTime().GameClockHeld());
  EXPECT_FALSE(network.mediation.IsInterstitialReady("I1"));
}

// The scene load destroys the fixture's listener, so listener_ must not be touched after it; a
// second listener, on an object kept across loads, hears the events. The 3 s run covers both the
// load and the whole countdown, so the close pays the reward.
TEST_F(AdOverlayTest, AnAdGoesOnAcrossASceneLoad) {
  coretest::FakeSceneSource scenes;
  scenes.AddScene("next", [](World& world, Scene& scene) { world.CreateStagedObject("Level", scene); });
  world_.SetSceneSource(&scenes);
  AdListener& survivor = world_.CreateObject("Survivor").AddComponent<AdListener>();
  world_.DontDestroyOnLoad(survivor.GetGameObject());
  survivor.Listen(mediation_);

  mediation_.ShowRewardedAd(kRewarded);
  world_.LoadScene("next");
  Run(3.0);
  ASSERT_NE(world_.Find("Level"), nullptr);
  ASSERT_NE(world_.Find("Test ad"), nullptr);
  EXPECT_EQ(world_.Find("Ads"), nullptr) << "the scene's own listener went with it";
  TapAt("Test ad/Close");
  EXPECT_THAT(survivor.heard, ElementsAre("displayed R1", "reward R1 Coins 5", "hidden R1"));
  EXPECT_FALSE(world_.GetTime().GameClockHeld());
}

TEST_F(AdOverlayTest, AnOverlayRemovedByOthersEndsTheShow) {
  mediation_.ShowRewardedAd(kRewarded);
  Run(3.0);
  // The countdown has ended, yet no reward is heard: it is not paid by the time running out alone.
  // The show still has to end, with a hidden event and the clock let go, or the game would stay
  // frozen.
  world_.Destroy(*world_.Find("Test ad"));
  Run(0.1);
  EXPECT_THAT(listener_.heard, ElementsAre("displayed R1", "hidden R1"));
  EXPECT_FALSE(world_.GetTime().GameClockHeld());
}

// The network is held by pointer so that the test can end its world while an ad, a banner and the
// debugger are up. Nothing is left to check afterwards: the test passes if the teardown runs
// through. `mediation` refers into the network and must not be used after reset().
TEST(AdOverlayWorldTest, AWorldEndingWhileAnAdShowsLeavesNothingBehind) {
  auto network = std::make_unique<sdktest::StartedNetwork>(MediationSimulation{.loadLatency = 0.0f});
  SimulatedMediation& mediation = network->mediation;
  mediation.LoadRewardedAd("R1");
  mediation.CreateBanner("B1", BannerPosition::BottomCenter);
  mediation.ShowBanner("B1");
  network->Frames(1);
  mediation.ShowRewardedAd("R1");
  mediation.ShowMediationDebugger();
  network->Frames(1);
  ASSERT_NE(network->world.Find("Test ad"), nullptr);
  network.reset();
}

}  // namespace
}  // namespace platform
