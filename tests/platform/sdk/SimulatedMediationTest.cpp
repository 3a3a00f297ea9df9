// The simulated network's start-up, loads, subscriptions and draws.

#include "platform/sdk/SimulatedMediation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sdk/LocalDeviceServices.h"
#include "platform/sdk/MediationFixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using sdktest::AdListener;
using sdktest::MediationTest;

TEST(MediationServiceTest, AWorldWithoutOneGetsASimulatorOnceAndAnInstalledOneIsKept) {
  Log log(Log::Options{.toStandardError = false});
  World bare(log);
  MediationService& made = MediationService::Of(bare);
  // A dynamic_cast of a pointer gives null for another type, so this checks what kind of service
  // was made. The same address on the second call shows that it was made once.
  EXPECT_NE(dynamic_cast<SimulatedMediation*>(&made), nullptr);
  EXPECT_EQ(&MediationService::Of(bare), &made);

  // Here the system is added before Of is first called, so Of has to find it instead of making
  // another beside it.
  World configured(log);
  auto& installed = configured.AddSystem(
      FrameStage::Tweens, std::make_unique<SimulatedMediation>(configured, MediationSimulation{.fillRate = 0.5f}));
  EXPECT_EQ(&MediationService::Of(configured), &installed);
}

TEST_F(MediationTest, InitialisationIsAnnouncedOnceAfterItsDelay) {
  auto& mediation = Install({.initialisationDelay = 0.5f, .countryCode = "NZ"});
  AdListener& listener = MakeListener(mediation);
  mediation.SetSdkKey("test-sdk-key-123");
  mediation.Initialise();
  // The second call must neither restart the delay nor lead to a second announcement.
  mediation.Initialise();
  // 0.4 seconds is short of the 0.5 delay; the next 0.2 brings it to 0.6, past it.
  Run(0.4);
  EXPECT_THAT(listener.heard, IsEmpty());
  Run(0.2);
  EXPECT_THAT(listener.heard, ElementsAre("initialised NZ"));
  Run(1.0);
  EXPECT_THAT(listener.heard, ElementsAre("initialised NZ"));
  EXPECT_TRUE(log_.Captured("initialised with key ****-123")) << "the key is never logged whole";
  EXPECT_FALSE(log_.Captured("test-sdk-key-123"));
}

TEST_F(MediationTest, WithoutAKeyTheNetworkNeverStartsAndLoadsFail) {
  auto& mediation = Install();
  AdListener& listener = MakeListener(mediation);
  mediation.Initialise();
  Run(2.0);
  EXPECT_TRUE(log_.Captured("Initialise without an SDK key"));
  // A load is answered even though the network will never start, so a caller waiting for its
  // handler is not left hanging.
  mediation.LoadInterstitial(kInterstitial);
  Run(0.1);
  EXPECT_THAT(listener.heard, ElementsAre("loadFailed I1 -5601"));
}

TEST_F(MediationTest, AKeySetAfterInitialiseIsIgnored) {
  auto& mediation = Install();
  mediation.SetSdkKey("first-key-abc");
  mediation.Initialise();
  // The first key stays in force, and the log line names it by its last characters, "-abc", not
  // those of the new one.
  mediation.SetSdkKey("second-key-xyz");
  EXPECT_TRUE(log_.Captured("SDK key set after Initialise; the network keeps key ****-abc"));
}

TEST_F(MediationTest, ALoadBeforeInitialisationCompletesFailsAndNothingIsReady) {
  auto& mediation = Install();
  AdListener& listener = MakeListener(mediation);
  mediation.SetSdkKey("test-sdk-key-123");
  mediation.Initialise();
  // Asked in the same frame as Initialise, before the delay can have passed. The load fails and is
  // not kept for later, so the unit is still not ready afterwards.
  mediation.LoadRewardedAd(kRewarded);
  EXPECT_FALSE(mediation.IsRewardedAdReady(kRewarded));
  Run(0.1);
  EXPECT_THAT(listener.heard, ElementsAre("loadFailed R1 -5601"));
  EXPECT_FALSE(mediation.IsRewardedAdReady(kRewarded));
  EXPECT_TRUE(log_.Captured("Rewarded load for unit **** before initialisation completed"));
}

TEST_F(MediationTest, ALoadIsAnsweredAfterTheLatencyAndTheAdIsThenReady) {
  const MediationSimulation settings{.loadLatency = 2.0f};
  auto& mediation = Install(settings);
  AdListener& listener = MakeListener(mediation);
  Start(mediation, settings);
  // The listener was subscribed before the start and has heard "initialised ZZ", which would get
  // in the way of the exact lists below.
  listener.heard.clear();

  mediation.LoadInterstitial(kInterstitial);
  mediation.LoadInterstitial(kInterstitial);
  // 1.9 seconds is short of the latency of 2.0; the next 0.2 brings it to 2.1.
  Run(1.9);
  EXPECT_THAT(listener.heard, IsEmpty());
  EXPECT_FALSE(mediation.IsInterstitialReady(kInterstitial));
  Run(0.2);
  EXPECT_THAT(listener.heard, ElementsAre("loaded I1")) << "a second load while loading waits for the same answer";
  EXPECT_TRUE(mediation.IsInterstitialReady(kInterstitial));
  EXPECT_FALSE(mediation.IsRewardedAdReady(kInterstitial)) << "formats keep their own units";

  mediation.LoadInterstitial(kInterstitial);
  // 0.1 seconds is far below the latency, so this answer cannot come from a new load.
  Run(0.1);
  EXPECT_THAT(listener.heard, ElementsAre("loaded I1", "loaded I1")) << "a ready unit answers at once";
}

TEST_F(MediationTest, TheLoadLatencyIsGameTime) {
  const MediationSimulation settings{.loadLatency = 1.0f};
  auto& mediation = Install(settings);
  AdListener& listener = MakeListener(mediation);
  Start(mediation, settings);
  listener.heard.clear();
  world_.GetTime().SetTimeScale(0.5f);
  mediation.LoadRewardedAd(kRewarded);
  // Run counts real time. At half speed, 1.5 real seconds are 0.75 of game time, short of the 1.0
  // latency; 2.1 real seconds are 1.05, past it.
  Run(1.5);
  EXPECT_THAT(listener.heard, IsEmpty());
  Run(0.6);
  EXPECT_THAT(listener.heard, ElementsAre("loaded R1"));
}

TEST_F(MediationTest, WithoutANetworkEveryLoadFailsAsANetworkError) {
  auto& mediation = Install();
  AdListener& listener = MakeListener(mediation);
  Start(mediation);
  listener.heard.clear();
  // The switch belongs to LocalDeviceServices, not to the interface that Of returns, hence the
  // cast.
  static_cast<LocalDeviceServices&>(DeviceServices::Of(world_)).SetNetworkReachable(false);
  mediation.LoadInterstitial(kInterstitial);
  Run(1.1);
  static_cast<LocalDeviceServices&>(DeviceServices::Of(world_)).SetNetworkReachable(true);
  // The failure leaves nothing behind: the same unit loads once the network is back.
  mediation.LoadInterstitial(kInterstitial);
  Run(1.1);
  EXPECT_THAT(listener.heard, ElementsAre("loadFailed I1 -1009", "loaded I1"));
}

TEST_F(MediationTest, AnUnfilledLoadReportsOneOfTheConfiguredCodes) {
  struct Case {
    float fillRate;
    std::vector<int> failureCodes;
    std::vector<std::string> expected;  // any one of these
  };
  // The last case has no codes to choose from and must fall back to 204. The one with two codes
  // accepts either, since the choice is drawn.
  const std::vector<Case> cases{
      {1.0f, {MediationError::kNoFill}, {"loaded R1"}},
      {0.0f, {MediationError::kNoFill}, {"loadFailed R1 204"}},
      {0.0f, {MediationError::kTimeout, MediationError::kNetwork}, {"loadFailed R1 -1001", "loadFailed R1 -1009"}},
      {0.0f, {}, {"loadFailed R1 204"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fill rate " << c.fillRate << ", " << c.failureCodes.size() << " codes");
    // Settings are fixed when a network is made, so each case gets its own world and network
    // instead of the fixture's.
    sdktest::StartedNetwork network({.fillRate = c.fillRate, .failureCodes = c.failureCodes});
    for (int load = 0; load < 8; ++load) {
      network.mediation.LoadRewardedAd(kRewarded);
      // 70 frames at 60 a second are about 1.17 seconds, enough for the one answer that the next
      // line insists on.
      network.Frames(70);
      ASSERT_EQ(network.listener.heard.size(), 1u);
      // The matcher is turned round: the list of allowed lines must contain what was heard.
      EXPECT_THAT(c.expected, testing::Contains(network.listener.heard.front()));
      EXPECT_EQ(network.mediation.IsRewardedAdReady(kRewarded), c.fillRate == 1.0f);
      // A ready unit answers without loading anew, so more rounds would test nothing. Failing
      // cases go on for eight loads, as their code may differ from one to the next.
      if (c.fillRate == 1.0f) break;
      network.listener.heard.clear();
    }
  }
}

TEST_F(MediationTest, OutOfRangeSettingsAreBroughtIntoRangeWithALogLine) {
  auto& mediation = Install({.loadLatency = -1.0f, .fillRate = 1.5f, .displayFailureRate = -0.5f});
  EXPECT_FLOAT_EQ(mediation.Settings().loadLatency, 0.0f);
  EXPECT_FLOAT_EQ(mediation.Settings().fillRate, 1.0f);
  EXPECT_FLOAT_EQ(mediation.Settings().displayFailureRate, 0.0f);
  // The list is exact, so the settings left at their defaults must not be reported.
  EXPECT_THAT(log_.CapturedLines(), ElementsAre("mediation settings: loadLatency -1 is negative; using 0",
                                                "mediation settings: fillRate 1.5 is outside 0 to 1; using 1",
                                                "mediation settings: displayFailureRate -0.5 is outside 0 to 1; "
                                                "using 0"));
}

TEST_F(MediationTest, ASubscriberOnItsWayOutOrGoneIsNotCalled) {
  const MediationSimulation settings{.loadLatency = 0.0f};
  auto& mediation = Install(settings);
  AdListener& staying = MakeListener(mediation, "Staying");
  std::vector<std::string> heardByLeaving;
  // Makes a subscriber and returns its object for destroying. The handler writes to a vector of
  // the test, not to the component, so a wrong call would be recorded without touching an object
  // that may be gone.
  auto subscribeLeaving = [&] {
    auto& leaving = world_.CreateObject("Leaving").AddComponent<AdListener>();
    mediation.SubscribeInterstitial(leaving,
                                    {.loaded = [&](const std::string& unit) { heardByLeaving.push_back(unit); }});
    return &leaving.GetGameObject();
  };
  Start(mediation, settings);

  // First way: the frame after Destroy completes the removal before the load is even asked for.
  world_.Destroy(*subscribeLeaving());
  world_.Frame(kFrame);
  mediation.LoadInterstitial("gone");
  world_.Frame(kFrame);

  // Destroyed in the frame its event comes: it still exists at the event, but is not called.
  world_.Destroy(*subscribeLeaving());
  // With a latency of 0 the answer comes in the next frame, the same one that removes the object.
  mediation.LoadInterstitial("going");
  world_.Frame(kFrame);

  // The staying listener hears both loads, which proves that the events were sent and that the
  // other list is not empty for want of them.
  EXPECT_THAT(staying.heard, ElementsAre("initialised ZZ", "loaded gone", "loaded going"));
  EXPECT_THAT(heardByLeaving, IsEmpty());
}

TEST_F(MediationTest, HandlersMaySubscribeAndLoadFromInsideAnEvent) {
  const MediationSimulation settings{.loadLatency = 0.0f};
  auto& mediation = Install(settings);
  AdListener& listener = MakeListener(mediation);
  // Not subscribed to anything until the handler below runs.
  AdListener& late = world_.CreateObject("Late").AddComponent<AdListener>();
  // A second handler on the same component, beside the one Listen added. It changes the
  // subscriptions while they are being called and starts a load from there.
  mediation.SubscribeInitialised(listener, [&](const MediationConfiguration&) {
    late.Listen(mediation);
    mediation.LoadInterstitial(kInterstitial);
  });
  Start(mediation, settings);
  Run(0.1);
  EXPECT_THAT(listener.heard, ElementsAre("initialised ZZ", "loaded I1"));
  // The late listener does not get the "initialised" event during which it subscribed, though
  // Listen covers that event too.
  EXPECT_THAT(late.heard, ElementsAre("loaded I1")) << "a subscription made during an event hears the next one";
}

// The fills of `loads` rewarded loads, one after the other.
std::vector<std::string> Fills(std::uint32_t worldSeed, std::optional<std::uint32_t> ownSeed, int loads,
                               float* gameDraw = nullptr) {
  // At a fill rate of 0.5 the outcome of a load hangs on a draw. Without a seed of its own the
  // network depends on the world's.
  sdktest::StartedNetwork network({.loadLatency = 0.0f, .fillRate = 0.5f, .seed = ownSeed}, worldSeed);
  for (int load = 0; load < loads; ++load) {
    // A new unit for each load, because one that is already filled would answer without drawing.
    // The latency of 0 lets a single frame bring the answer.
    network.mediation.LoadRewardedAd("R" + std::to_string(load));
    network.Frames(1);
  }
  // Taken after the loads, so an ad draw from the game's own generator would show up as a
  // different value here.
  if (gameDraw != nullptr) *gameDraw = network.world.GetRandom().Value();
  // Copied out, since the listener goes when the network's world does. StartedNetwork subscribes
  // after the start, so the list holds load answers and no "initialised" line.
  return network.listener.heard;
}

TEST(MediationDrawsTest, TheSameSeedGivesTheSameFillsAndAdsNeverShiftTheGamesDraws) {
  // 24 loads make a chance match between seeds very unlikely: with two outcomes each there are
  // over 16 million sequences.
  const std::vector<std::string> fills = Fills(7, std::nullopt, 24);
  ASSERT_EQ(fills.size(), 24u);
  EXPECT_EQ(Fills(7, std::nullopt, 24), fills);
  EXPECT_NE(Fills(8, std::nullopt, 24), fills);
  // The worlds differ, 8 and 9, but the ads' own seed is 99 in both.
  EXPECT_EQ(Fills(8, 99u, 24), Fills(9, 99u, 24)) << "a seed of its own overrides the world's";

  // Both worlds have seed 7; one runs 24 loads and the other none.
  float afterAds = 0.0f;
  float withoutAds = 0.0f;
  (void)Fills(7, std::nullopt, 24, &afterAds);
  (void)Fills(7, std::nullopt, 0, &withoutAds);
  // Exact equality is right for these floats, as the same generator in the same state gives the
  // same bits.
  EXPECT_EQ(afterAds, withoutAds);
}

}  // namespace
}  // namespace platform
