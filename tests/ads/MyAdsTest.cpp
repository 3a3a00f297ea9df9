// The ad facade over the simulated network: the pacing of interstitials, the
// rewarded flow, refusals while an ad shows, the answers when no ad is there,
// the adapter's retries, and the ad events the journal receives.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdsTest.h"
#include "platform/sdk/LocalDeviceServices.h"

namespace adstest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// "video_ads_available interstitial default success true" for each ad event of the journal.
std::vector<std::string> Summaries(const std::vector<analyticstest::JournalEvent>& events) {
  // Passing 0 to rfind allows a match at the start of the name and nowhere else, so events outside
  // the ad group are skipped. An event that passes must carry all four parameters with these
  // types: the event is const, and indexing a const JSON object needs the key to exist, while get
  // throws on a wrong type.
  std::vector<std::string> summaries;
  for (const analyticstest::JournalEvent& event : events) {
    if (event.name.rfind("video_ads_", 0) != 0) continue;
    summaries.push_back(event.name + " " + event.parameters["ad_type"].get<std::string>() + " " +
                        event.parameters["placement"].get<std::string>() + " " +
                        event.parameters["result"].get<std::string>() + " " +
                        (event.parameters["connection"].get<bool>() ? "true" : "false"));
  }
  return summaries;
}

// Shortcuts over the static facade and the world of the base fixture. AskInterstitial hands out a
// continuation that refers to its own local flag, so it suits asks that are answered at once; a
// test that goes on to close the ad keeps a flag of its own, which must outlive the close.
class MyAdsTest : public AdsTest {
 protected:
  // Asks for an interstitial; true when its continuation ran at once.
  bool AskInterstitial(const std::string& placement = "default") {
    bool continued = false;
    MyAds::InterstitialShow(world_, [&continued] { continued = true; }, placement);
    return continued;
  }
  std::vector<std::string> Ads() { return Summaries(AdEvents()); }
};

TEST_F(MyAdsTest, AnInterstitialWaitsForTheFirstTimerThenShowsAndReportsItsStart) {
  StartAds();
  GameSeconds(119.0);
  EXPECT_TRUE(AskInterstitial()) << "refused inside the first 120 s: the requester goes on at once";
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_TRUE(log_.Captured("[MyAds] ShowInterstitial isShowingAds - False interstitialTimerOver - False"));
  EXPECT_THAT(Ads(), IsEmpty()) << "a refusal reports nothing";

  // 119 + 1.5 = 120.5 game seconds, just past the first wait of 120.
  GameSeconds(1.5);
  bool continued = false;
  MyAds::InterstitialShow(world_, [&continued] { continued = true; }, "default");
  ASSERT_NE(Shown(), nullptr);
  EXPECT_FALSE(continued) << "the requester waits for the close";
  EXPECT_TRUE(MyAds::IsShowingAds());
  // An interstitial has all three events in the journal while it is still open, so showing it is
  // enough to count as watched. A rewarded ad differs: closed without its reward, it gets no watch
  // event.
  EXPECT_THAT(Ads(), ElementsAre("video_ads_available interstitial default success true",
                                 "video_ads_started interstitial default start true",
                                 "video_ads_watch interstitial default watched true"));

  CloseAd(true);
  EXPECT_TRUE(continued);
  EXPECT_FALSE(MyAds::IsShowingAds());
  EXPECT_TRUE(log_.Captured("[MyAds] OnAdsInterstitialClosed"));
  // The close has restarted the wait, so this ask is refused and its continuation runs inside the
  // call.
  EXPECT_TRUE(AskInterstitial()) << "the loop wait starts at the close";
}

TEST_F(MyAdsTest, ARewardedAdPaysAtItsCloseAndPushesTheNextInterstitialBackByTheLoopTime) {
  // Only the first wait is shortened, so that 6 s gets past it; the loop wait keeps its default,
  // which the asks at 59 s and 60.5 s below bracket.
  StartAds({{MyAds::kFirstTimerSetting, "5"}});
  GameSeconds(6.0);
  ASSERT_TRUE(MyAds::InterstitialTimerOver());
  std::vector<bool> closes;
  MyAds::RewardedShow(world_, [&closes](bool reward) { closes.push_back(reward); }, "bonus_x2");
  ASSERT_NE(Shown(), nullptr);
  // The ad stays open a little longer than its countdown, so that closing it earns the reward. The
  // frames after the close let it reach the facade before the result is read.
  Seconds(mediation_->Settings().countdownSeconds + 0.1);
  Shown()->Close();
  Frames(2);
  EXPECT_THAT(closes, ElementsAre(true)) << "told once, at the close, with the reward";
  EXPECT_THAT(Ads(), ElementsAre("video_ads_available rewarded bonus_x2 success true",
                                 "video_ads_started rewarded bonus_x2 start true",
                                 "video_ads_watch rewarded bonus_x2 watched true"));

  GameSeconds(59.0);
  EXPECT_TRUE(AskInterstitial()) << "inside the loop wait after a rewarded close";
  // 59 + 1.5 = 60.5 s after the close. The ask refused at 59 s must not have restarted the wait,
  // or this one would be refused as well. False means that the continuation is being held because
  // an ad is now open.
  GameSeconds(1.5);
  EXPECT_FALSE(AskInterstitial());
  EXPECT_NE(Shown(), nullptr);
}

TEST_F(MyAdsTest, ARewardedAdClosedEarlyTellsTheRequesterNoAndReportsNoWatch) {
  StartAds();
  // Time enough for the network to start and load. The first interstitial wait of 120 s is far
  // from over, which shows that the pacing does not hold back a rewarded ad.
  GameSeconds(2.0);
  std::vector<bool> closes;
  MyAds::RewardedShow(world_, [&closes](bool reward) { closes.push_back(reward); }, "bonus_x2");
  CloseAd(false);
  EXPECT_THAT(closes, ElementsAre(false));
  EXPECT_TRUE(log_.Captured("[MyAds] OnAdsRewardedClosed"));
  EXPECT_THAT(Ads(), ElementsAre("video_ads_available rewarded bonus_x2 success true",
                                 "video_ads_started rewarded bonus_x2 start true"));
}

TEST_F(MyAdsTest, WhileARewardedAdShowsAnInterstitialGoesOnAtOnceAndASecondRewardedIsDropped) {
  StartAds({{MyAds::kFirstTimerSetting, "1"}});
  GameSeconds(2.0);
  // The request passes an empty callback, so the facade has to cope with having nobody to tell
  // when this ad closes.
  MyAds::RewardedShow(world_, {}, "bonus_x2");
  ASSERT_NE(Shown(), nullptr);
  // The first wait of 1 s ended before the rewarded ad opened, so it is the open ad that causes
  // this refusal. The two kinds of request are refused differently: an interstitial requester is
  // sent on at once, while a rewarded one hears nothing.
  EXPECT_TRUE(AskInterstitial());
  bool secondTold = false;
  MyAds::RewardedShow(world_, [&secondTold](bool) { secondTold = true; }, "bonus_x2");
  EXPECT_TRUE(log_.Captured("[MyAds] ShowRewarded isShowingAds - True"));
  CloseAd(true);
  EXPECT_FALSE(secondTold) << "a dropped request is never called back";
  EXPECT_EQ(Ads().size(), 3u) << "only the shown ad is reported";
}

// One way of leaving the network without an ad. The name becomes the suffix of the generated test,
// so it must be unique and made of characters that GoogleTest accepts there; connection is the
// flag the ad events are expected to carry.
struct NoAdCase {
  const char* name;
  Setting setting;
  bool connection;
};

class MyAdsNoAdTest : public MyAdsTest, public testing::WithParamInterface<NoAdCase> {};

TEST_P(MyAdsNoAdTest, TheRequesterGoesOnBeforeNotAvailableIsReportedAndTheLoopWaitStarts) {
  const NoAdCase& noAd = GetParam();
  StartAds({noAd.setting, {MyAds::kFirstTimerSetting, "3"}});
  GameSeconds(4.0);
  const std::string connection = noAd.connection ? " true" : " false";

  // Any start value but 0 would do: if the continuation never runs, the comparison below fails
  // instead of passing by accident.
  std::size_t reportedAtTheContinuation = 99;
  // The continuation itself counts the reported events. Finding 0 there, with the event present
  // afterwards, proves that the requester goes on before the report is made.
  MyAds::InterstitialShow(world_, [&] { reportedAtTheContinuation = Ads().size(); }, "default");
  EXPECT_EQ(reportedAtTheContinuation, 0u);
  std::vector<bool> closes;
  MyAds::RewardedShow(world_, [&closes](bool reward) { closes.push_back(reward); }, "bonus_x2");
  EXPECT_THAT(closes, ElementsAre(false));
  EXPECT_THAT(Ads(), ElementsAre("video_ads_available interstitial default not_available" + connection,
                                 "video_ads_available rewarded bonus_x2 not_available" + connection));
  EXPECT_FALSE(MyAds::IsShowingAds());
  // The first wait of 3 s was over at 4 s, or the interstitial ask would have been refused without
  // a report. A timer that is running again therefore comes from an ask that found no ad, although
  // nothing was shown.
  EXPECT_FALSE(MyAds::InterstitialTimerOver()) << "the next interstitial waits the loop time";
}

// Both cases give the same not_available answer; the connection flag is what tells a missing ad
// from a missing network.
INSTANTIATE_TEST_SUITE_P(
    Cases, MyAdsNoAdTest,
    testing::Values(NoAdCase{"NoFill", {"mediation.fillRate", "0"}, true},
                    NoAdCase{"NoNetwork", {platform::LocalDeviceServices::kReachableSetting, "false"}, false}),
    [](const testing::TestParamInfo<NoAdCase>& noAd) { return std::string(noAd.param.name); });

TEST_F(MyAdsTest, WithAutoShowTheEndOfEveryWaitShowsAnInterstitialForTheDefaultPlacement) {
  // Nobody asks for an ad in this test. The first wait of 2 s ends within the 2.5 s run; after the
  // close, 2.5 s is still short of the loop wait of 3 s, and one more second makes 3.5 s and
  // brings the second ad.
  StartAds({{MyAds::kFirstTimerSetting, "2"}, {MyAds::kLoopTimerSetting, "3"}, {MyAds::kAutoShowSetting, "true"}});
  GameSeconds(2.5);
  ASSERT_NE(Shown(), nullptr);
  CloseAd(true);
  GameSeconds(2.5);
  EXPECT_EQ(Shown(), nullptr) << "inside the loop wait";
  GameSeconds(1.0);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Ads().back(), "video_ads_watch interstitial default watched true");
}

TEST_F(MyAdsTest, SlowMotionStretchesThePacingWait) {
  StartAds({{MyAds::kFirstTimerSetting, "4"}});
  world_.GetTime().SetTimeScale(0.5f);
  Seconds(6.0);
  EXPECT_FALSE(MyAds::InterstitialTimerOver()) << "6 real seconds at half speed are 3 game seconds";
  // Another 2.5 real seconds add 1.25 game seconds: 3 + 1.25 = 4.25, past the wait of 4.
  Seconds(2.5);
  EXPECT_TRUE(MyAds::InterstitialTimerOver());
}

TEST_F(MyAdsTest, RewardedEnableCallsAtOnceWhenLoadedElseAtEveryLoadUntilDisabled) {
  StartAds();
  int early = 0;
  // With nothing loaded yet, the handler joins the list and is called when a load completes. It
  // has no owner, so its name is what RewardedDisable later uses to find it.
  MyAds::RewardedEnable({}, "Early", [&early] { ++early; });
  EXPECT_EQ(early, 0) << "nothing is loaded before the network has started";
  GameSeconds(2.0);
  ASSERT_TRUE(MyAds::IsRewardedLoaded());
  EXPECT_EQ(early, 1);

  int late = 0;
  MyAds::RewardedEnable({}, "Late", [&late] { ++late; });
  EXPECT_EQ(late, 1) << "a loaded ad answers at once, without joining";
  // Showing uses up the loaded ad, and the 2 s after the close leave room for the next load. That
  // load calls the handler still on the list, so early rises to 2 while late stays at 1.
  MyAds::RewardedShow(world_, {}, "bonus_x2");
  CloseAd(true);
  GameSeconds(2.0);
  EXPECT_EQ(early, 2) << "the ad loaded after the close is told of too";
  EXPECT_EQ(late, 1);
  MyAds::RewardedDisable({}, "Early");
  MyAds::RewardedShow(world_, {}, "bonus_x2");
  CloseAd(true);
  GameSeconds(2.0);
  EXPECT_EQ(early, 2);
}

TEST_F(MyAdsTest, FailedLoadsAreTriedAgainAfterTwoFourAndEightSecondsUntilOneLoads) {
  StartAds({{MyMediationAds::kRewardedIdSetting, ""}, {"mediation.loadLatency", "0.5"}});
  auto& device = dynamic_cast<platform::LocalDeviceServices&>(platform::DeviceServices::Of(world_));
  device.SetNetworkReachable(false);
  GameSeconds(17.0);
  std::vector<double> failures;
  for (const platform::AdEvent& event : mediation_->RecentEvents()) {
    if (event.name == "load failed") failures.push_back(event.gameTime);
  }
  // A gap between failures is the retry wait plus the load latency of 0.5 s: 2 + 0.5, 4 + 0.5 and
  // 8 + 0.5. Together they make 15.5 s, so four failures fit into the 17 s run.
  ASSERT_EQ(failures.size(), 4u);
  EXPECT_NEAR(failures[1] - failures[0], 2.5, 0.15);
  EXPECT_NEAR(failures[2] - failures[1], 4.5, 0.15);
  EXPECT_NEAR(failures[3] - failures[2], 8.5, 0.15);
  EXPECT_EQ(adapter_->RetryAttempt(), 4);

  device.SetNetworkReachable(true);
  // The pending retry is not brought forward by the network's return, so the run must outlast its
  // wait. If the doubling goes on, that is 16 s after the fourth failure, plus 0.5 s to load.
  GameSeconds(17.0);
  EXPECT_EQ(adapter_->RetryAttempt(), 0) << "a loaded ad starts the count again";
  EXPECT_TRUE(mediation_->IsInterstitialReady("I1"));
}

TEST_F(MyAdsTest, AnAdThatFailsToDisplayLetsTheRequesterGoOnAndIsLoadedAgain) {
  // A failure rate of 1 makes a loaded ad fail when it is displayed. Unlike the case where no ad
  // is ready, the answer then comes a frame after the call and not inside it.
  StartAds({{"mediation.displayFailureRate", "1"}, {MyAds::kFirstTimerSetting, "1"}});
  GameSeconds(2.0);
  bool continued = false;
  MyAds::InterstitialShow(world_, [&continued] { continued = true; }, "default");
  EXPECT_FALSE(continued) << "the network had an ad ready";
  Frames(1);
  EXPECT_TRUE(continued) << "told of the failure, the facade lets the requester go on";
  EXPECT_TRUE(log_.Captured("[MyAds} -5603"));
  EXPECT_FALSE(MyAds::IsShowingAds());
  std::vector<bool> closes;
  MyAds::RewardedShow(world_, [&closes](bool reward) { closes.push_back(reward); }, "bonus_x2");
  Frames(1);
  EXPECT_THAT(closes, ElementsAre(false));
  // 1.5 s is shorter than the first retry wait of 2 s, so an ad that is ready by now was not
  // waiting for a retry.
  GameSeconds(1.5);
  EXPECT_TRUE(mediation_->IsInterstitialReady("I1")) << "a failed display loads a new ad at once";
}

TEST_F(MyAdsTest, WithoutAKeyTheNetworkIsNotStartedAndEveryShowFindsNoAd) {
  StartAds({{MyMediationAds::kSdkKeySetting, ""}, {MyAds::kFirstTimerSetting, "1"}});
  GameSeconds(3.0);
  EXPECT_TRUE(log_.Captured("[MyMediationAds] no SDK key (setting \"mediation.sdkKey\")"));
  // True alone could also mean a refusal by the pacing. The adapter's log line and the
  // not_available event show that the ask got past the timer and found no ad.
  EXPECT_TRUE(AskInterstitial());
  EXPECT_TRUE(log_.Captured("[MyMediationAds] OnAdsInterstitialShow - isReady False"));
  EXPECT_THAT(Ads(), ElementsAre("video_ads_available interstitial default not_available true"));
}

TEST_F(MyAdsTest, AnAdEventCarriesItsFourParametersInOrderWithTheirTypes) {
  StartAds();
  GameSeconds(2.0);
  MyAds::RewardedShow(world_, {}, "bonus_x2");
  // The raw line is compared because parsing it into JournalEvent would lose what is tested here:
  // the JSON object sorts its keys, and the type names are dropped.
  const std::vector<std::string>& lines = analyticstest::JournalLines(world_);
  ASSERT_FALSE(lines.empty());
  EXPECT_THAT(lines.front(), HasSubstr(R"("name":"video_ads_available","params":[["ad_type","string","rewarded"],)"
                                       R"(["placement","string","bonus_x2"],["result","string","success"],)"
                                       R"(["connection","bool",true]])"));
}

}  // namespace
}  // namespace adstest
