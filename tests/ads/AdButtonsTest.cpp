// The ad buttons through their click bindings: an interstitial in front of an
// action, which follows with or without an ad, and a rewarded button that
// can be pressed only with an ad loaded and pays only for an ad watched.

#include <string>

#include <gtest/gtest.h>

#include "ads/AdsTest.h"
#include "ads/InterstitialCom.h"
#include "ads/RewardCom.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace adstest {
namespace {

// Each button's action dims a panel, the interstitial's to 0.25 and the reward's to 0.5.
constexpr const char* kButtons = R"({"objects": [
  {"name": "Panel", "components": [{"type": "CanvasGroup"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Next", "components": [{"type": "RectTransform"}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": {"ref": "Canvas/Next"}, "component": "InterstitialCom",
                                      "operation": "ShowInterstitialCom"}]},
      {"type": "InterstitialCom", "on": ON,
       "myEvent": [{"target": {"ref": "Panel"}, "component": "CanvasGroup", "operation": "SetAlpha", "argument": 0.25}]}]},
    {"name": "X2", "components": [{"type": "RectTransform"}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": {"ref": "Canvas/X2"}, "component": "RewardCom",
                                      "operation": "ShowRewardCom", "argument": "bonus_x2"}]},
      {"type": "RewardCom", "on": ON,
       "myEvent": [{"target": {"ref": "Panel"}, "component": "CanvasGroup", "operation": "SetAlpha", "argument": 0.5}]}]}
  ]}]})";

class AdButtonsTest : public AdsTest {
 protected:
  // Call StartAds first: its object is kept across scene loads, so the buttons find the ads
  // running when their scene comes up.
  void LoadButtons(bool on) {
    std::string scene = kButtons;
    // The search is case-sensitive and leaves "on" and "onClick" alone, but a capital ON inside a
    // new name in the scene would be replaced too. Neither replacement contains ON, so the loop
    // ends.
    for (std::size_t at = scene.find("ON"); at != std::string::npos; at = scene.find("ON", at)) {
      scene.replace(at, 2, on ? "true" : "false");
    }
    WriteScene("buttons", scene);
    world_.LoadSceneNow("buttons");
    Frames(1);
  }
  platform::Button& ButtonOf(const char* name) const {
    return *world_.Find(std::string("Canvas/") + name)->GetComponent<platform::Button>();
  }
  // The panel starts at 1, so a reading of 1 means that neither action has run yet.
  [[nodiscard]] float PanelAlpha() const { return world_.Find("Panel")->GetComponent<platform::CanvasGroup>()->Alpha(); }
};

TEST_F(AdButtonsTest, AnInterstitialButtonPressedDuringThePacingWaitRunsItsActionAtOnce) {
  StartAds();
  LoadButtons(true);
  ButtonOf("Next").Click();
  EXPECT_FLOAT_EQ(PanelAlpha(), 0.25f);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_FALSE(ButtonOf("Next").interactable) << "the button is spent; its action leaves the screen";
}

TEST_F(AdButtonsTest, AfterThePacingWaitTheInterstitialsActionFollowsItsClose) {
  StartAds({{MyAds::kFirstTimerSetting, "1"}});
  LoadButtons(true);
  // Outlasts the first timer, set to 1 above. Without that setting the same click runs the action
  // with no ad, as the test before shows.
  GameSeconds(2.0);
  ButtonOf("Next").Click();
  ASSERT_NE(Shown(), nullptr);
  // The action is held back while the ad is up and runs only once the close has been reported.
  EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
  CloseAd(true);
  EXPECT_FLOAT_EQ(PanelAlpha(), 0.25f);
}

TEST_F(AdButtonsTest, ARewardedButtonWaitsForALoadedAdAndPaysForOneWatchedToTheEnd) {
  StartAds();
  LoadButtons(true);
  EXPECT_FALSE(ButtonOf("X2").interactable) << "nothing is loaded yet";
  GameSeconds(2.0);
  ASSERT_TRUE(ButtonOf("X2").interactable);

  ButtonOf("X2").Click();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_FALSE(ButtonOf("X2").interactable) << "one ad at a time";
  CloseAd(false);
  EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f) << "an ad closed early pays nothing";
  EXPECT_TRUE(ButtonOf("X2").interactable);

  // The early close left the panel at 1, so the 0.5 below can come only from this second ad.
  GameSeconds(2.0);
  ButtonOf("X2").Click();
  CloseAd(true);
  EXPECT_FLOAT_EQ(PanelAlpha(), 0.5f);
}

TEST_F(AdButtonsTest, SwitchedOffBothButtonsRunTheirActionAtOnceAndAskForNoAd) {
  StartAds({{MyAds::kFirstTimerSetting, "1"}});
  LoadButtons(false);
  // By now the pacing wait is over and an ad could be shown, so its absence below comes from the
  // switch and not from the timer.
  GameSeconds(2.0);
  ButtonOf("X2").Click();
  EXPECT_FLOAT_EQ(PanelAlpha(), 0.5f);
  // The reward's action has already set 0.5, so only the interstitial's own action can bring the
  // panel to 0.25.
  ButtonOf("Next").Click();
  EXPECT_FLOAT_EQ(PanelAlpha(), 0.25f);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_FALSE(MyAds::IsShowingAds());
  EXPECT_TRUE(MyAds::InterstitialTimerOver()) << "no ad was asked for, so the pacing is untouched";
}

}  // namespace
}  // namespace adstest
