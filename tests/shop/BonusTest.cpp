// The bonus box of the shipped level's win screen: what each win adds, x2 and
// the rewarded ad behind it, the weapon it offers when full, claiming and
// losing it, and every store write.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/MyAds.h"
#include "ads/MyMediationAds.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shop/Bonus.h"
#include "shop/BonusMenu.h"
#include "shop/ShopLevelTest.h"

namespace {

class BonusTest : public shoptest::ShopLevelTest {
 protected:
  // Level 1 won from a box at `fill` percent, up to the moment the box started,
  // with the ads the first scene carries over a network that fills every load.
  Level& WinFrom(float fill) {
    StartAds();
    // The fill has to be in the store before the level is won, since the win adds to what it finds
    // there.
    Store().SetFloat("bonus", fill);
    Level& level = PlayLevelOne();
    Win(level, 0.0);
    return level;
  }
  void StartAds() {
    platform::ServiceSettings& settings = platform::ServiceSettings::Of(world_);
    // The key and the ad id are set before the ad components are added, so they are in place
    // however early the components read them.
    settings.Set(Tarnwick::Scripts::MyAds::MyMediationAds::kSdkKeySetting, "test-key-5678");
    settings.Set(Tarnwick::Scripts::MyAds::MyMediationAds::kRewardedIdSetting, "R1");
    platform::GameObject& ads = world_.CreateObject("Ads");
    ads.AddComponent<Tarnwick::Scripts::MyAds::MyAds>();
    ads.AddComponent<Tarnwick::Scripts::MyAds::MyMediationAds>();
    // Keeps the ads alive through the loading of the level that follows.
    world_.DontDestroyOnLoad(ads);
  }
  // Presses x2 and closes its ad, after the countdown when `watched`.
  void PressX2(bool watched) {
    Press("bonusBoxUI/x2 button", 0.0);
    platform::AdOverlay* ad = world_.FindFirst<platform::AdOverlay>();
    // A failure here leaves only this helper, and the calling test runs on.
    ASSERT_NE(ad, nullptr) << "x2 shows a rewarded ad";
    // Just over five seconds, enough for the countdown to end. Closing without this wait is how a
    // test gives up the reward.
    if (watched) Seconds(5.1);
    ad->Close();
    Frames(2);
  }
  [[nodiscard]] bool X2Pressable() const {
    return Hud("bonusBoxUI/x2 button")->GetComponent<platform::Button>()->IsClickable();
  }
  // The default of -1 tells a fill that was never stored from a box that was emptied to 0.
  [[nodiscard]] float StoredFill() { return Store().GetFloat("bonus", -1.0f); }
  [[nodiscard]] float Fill() const {
    return Hud("bonusBoxUI/Bonus box/Fill back/Fill")->GetComponent<platform::Image>()->FillAmount();
  }
};

// One win and what it leaves behind. A full box is stored as 0 although its caption still says 100
// %, so storedAfter and caption differ on purpose in those cases. The name becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct FillCase {
  const char* name;
  float storedBefore;
  bool pressX2;
  float storedAfter;
  const char* caption;
  bool full;
  bool okOffered;
};

class BonusFillTest : public BonusTest, public testing::WithParamInterface<FillCase> {};

TEST_P(BonusFillTest, EachAdditionIsStoredAtOnceAndShownAsItFills) {
  const FillCase& fill = GetParam();
  WinFrom(fill.storedBefore);
  Seconds(1.1);
  if (fill.pressX2) {
    ASSERT_TRUE(Shown("bonusBoxUI/x2 button")) << "x2 is offered a second after a box short of full";
    // A win adds 20 and a watched ad adds 20 more: from 20 the store goes to 40 and then 60, and
    // from 60 it goes to 80 and then fills the box.
    PressX2(true);
    EXPECT_FALSE(Shown("bonusBoxUI/x2 button"));
  }
  Seconds(2.2);
  EXPECT_FLOAT_EQ(StoredFill(), fill.storedAfter);
  EXPECT_EQ(Caption("bonusBoxUI/Bonus box/Percent plate/Percent"), fill.caption);
  EXPECT_EQ(Shown("bonusBoxUI/Weapon won"), fill.full);
  // OK comes only after x2 was used on a box that is still short of full. Without x2 there is
  // nothing to confirm yet, and a full box offers the weapon instead.
  EXPECT_EQ(Shown("bonusBoxUI/OK button"), fill.okOffered);
}

INSTANTIATE_TEST_SUITE_P(
    Wins, BonusFillTest,
    testing::Values(FillCase{"FromNothing", 0.0f, false, 20.0f, "20 %", false, false},
                    FillCase{"FromSixty", 60.0f, false, 80.0f, "80 %", false, false},
                    FillCase{"FromEightyItFills", 80.0f, false, 0.0f, "100 %", true, false},
                    FillCase{"X2FromTwenty", 20.0f, true, 60.0f, "60 %", false, true},
                    FillCase{"X2FromSixtyFills", 60.0f, true, 0.0f, "100 %", true, false},
                    // A fill stored at or past full (a run that ended before the box emptied) fills the box again.
                    FillCase{"FromAStuckHundred", 100.0f, false, 0.0f, "100 %", true, false},
                    FillCase{"FromBeyondFull", 140.0f, false, 0.0f, "100 %", true, false}),
    [](const testing::TestParamInfo<FillCase>& fillCase) { return std::string(fillCase.param.name); });

TEST_F(BonusTest, WithNoRewardedAdLoadedX2IsShownButCannotBePressed) {
  // WinFrom is not used here because it would start the ads.
  Store().SetFloat("bonus", 20.0f);
  Level& level = PlayLevelOne();
  Win(level, 0.0);
  Seconds(1.1);
  ASSERT_TRUE(Shown("bonusBoxUI/x2 button"));
  EXPECT_FALSE(X2Pressable()) << "no ad network, no rewarded ad";
  TapHud("bonusBoxUI/x2 button");
  EXPECT_EQ(world_.FindFirst<platform::AdOverlay>(), nullptr);
}

TEST_F(BonusTest, AnX2AdClosedBeforeItsEndAddsNothingAndX2CanBePressedAgain) {
  WinFrom(20.0f);
  Seconds(1.1);
  ASSERT_TRUE(X2Pressable());
  PressX2(false);
  Seconds(1.2);
  // The win alone took the fill from 20 to 40. The ad closed early leaves it there, and the
  // watched one below brings it to 60.
  EXPECT_FLOAT_EQ(StoredFill(), 40.0f);
  EXPECT_TRUE(Shown("bonusBoxUI/x2 button"));
  EXPECT_TRUE(X2Pressable()) << "the button comes back for another try";
  PressX2(true);
  Seconds(1.2);
  EXPECT_FLOAT_EQ(StoredFill(), 60.0f);
  EXPECT_TRUE(Shown("bonusBoxUI/OK button"));
}

TEST_F(BonusTest, ABoxShortOfFullOffersNoThanksAtThreeSecondsAndClosingItBringsNext) {
  WinFrom(60.0f);
  Seconds(1.1);
  EXPECT_TRUE(Shown("bonusBoxUI/x2 button"));
  EXPECT_FALSE(Shown("bonusBoxUI/No thanks button"));
  EXPECT_FALSE(Shown("PlayButton"));
  // The two offers are staggered: x2 after one second, No thanks after three. This wait takes the
  // total to 3.1 seconds.
  Seconds(2.0);
  EXPECT_TRUE(Shown("bonusBoxUI/No thanks button"));
  EXPECT_EQ(Caption("bonusBoxUI/Bonus box/Box level"), "Level 1");
  Press("bonusBoxUI/No thanks button");
  EXPECT_FALSE(Shown("bonusBoxUI"));
  EXPECT_TRUE(Shown("PlayButton/Next level button"));
  EXPECT_EQ(Stored("BonusWeapon"), "none") << "a box that did not fill leaves the search where it was";
}

TEST_F(BonusTest, AFullBoxOffersTheFirstWeaponNotOwnedAndClaimingItEquipsItOnce) {
  // One flag for each bonus weapon, separated by colons, with 1 for owned. No search place is
  // stored, so the search starts at 0 and stops at index 4, the first 0.
  Store().SetString("ownBonus", "1:1:1:1:0:0");
  WinFrom(80.0f);
  Seconds(2.0);
  const std::vector<platform::Handle<platform::GameObject>>& previews = world_.FindFirst<Bonus>()->bonusWeapons;
  ASSERT_EQ(previews.size(), 6u);
  // Checking all six previews also catches a second one left showing beside the right one.
  for (std::size_t preview = 0; preview < previews.size(); ++preview) {
    EXPECT_EQ(previews[preview]->ActiveSelf(), preview == 4) << "bonus weapon 4 is offered, not " << preview;
  }
  EXPECT_TRUE(Drawing("Bonus prize/Prize camera"));
  EXPECT_FALSE(Level::noThanksBool);
  EXPECT_TRUE(Shown("bonusBoxUI/Weapon won/Claim button"));
  // Two seconds in, only claiming is possible. The button to lose the weapon comes later, and the
  // test below finds it at three seconds.
  EXPECT_FALSE(Shown("bonusBoxUI/Weapon won/Lose it button"));

  TapHud("bonusBoxUI/Weapon won/Claim button");
  TapHud("bonusBoxUI/Weapon won/Claim button");
  Seconds(0.5);
  EXPECT_EQ(Stored("ownBonus"), "1:1:1:1:1:0") << "a second press while the panel closes grants nothing more";
  // The search place moves one past the weapon just offered, from 4 to 5. A second grant would
  // have moved it again.
  EXPECT_EQ(Stored("BonusWeapon"), "5");
  EXPECT_EQ(Stored("useWeapon"), "15");
  EXPECT_FALSE(Shown("bonusBoxUI"));
  EXPECT_FALSE(Drawing("Bonus prize/Prize camera"));
  EXPECT_TRUE(Shown("PlayButton"));
}

TEST_F(BonusTest, LosingTheWeaponLeavesItNotOwnedAndTheNextOfferSearchesFromTheOneAfter) {
  WinFrom(80.0f);
  Seconds(3.0);
  ASSERT_TRUE(Shown("bonusBoxUI/Weapon won/Lose it button"));
  Press("bonusBoxUI/Weapon won/Lose it button");
  // Weapon 0 counts as owned even though nothing was stored, so weapon 1 was the one offered.
  // Losing it leaves its flag at 0 but still moves the search on to 2, and no weapon is equipped.
  EXPECT_EQ(Stored("ownBonus"), "1:0:0:0:0:0");
  EXPECT_EQ(Stored("BonusWeapon"), "2");
  EXPECT_EQ(Stored("useWeapon"), "none");
}

TEST_F(BonusTest, WithEveryBonusWeaponOwnedTheWinGoesStraightToNext) {
  Store().SetString("ownBonus", "1:1:1:1:1:1");
  Level& level = PlayLevelOne();
  // The level is won by hand: the kill count is raised to the number needed, and the level is then
  // told to check it.
  level.killCount = level.charToKill;
  level.CheckCompleteLevel();
  Seconds(5.6);
  EXPECT_FALSE(Shown("bonusBoxUI"));
  EXPECT_TRUE(Shown("PlayButton/Next level button"));
  EXPECT_FLOAT_EQ(StoredFill(), -1.0f) << "the box is never started";
}

// The owned list has one entry for each weapon, 1 for owned and 0 for not, and both searchStart
// and offered are indexes into it.
struct OfferCase {
  const char* name;
  int searchStart;
  std::vector<int> owned;
  int offered;
};

// Needs no world or level, because the search is a static function of its arguments.
class BonusOfferTest : public testing::TestWithParam<OfferCase> {};

TEST_P(BonusOfferTest, TheSearchRunsFromTheStoredPlaceRoundToTheStart) {
  const OfferCase& offer = GetParam();
  EXPECT_EQ(Bonus::OfferFrom(offer.searchStart, 6, offer.owned), offer.offered);
}

// From 2 the search passes 2 to 5, wraps past 0 and stops at 1. A start at the last place, 5,
// counts as 0, so weapon 1 is offered although 5 is free as well. With everything owned the start
// itself comes back, so the result alone does not prove that a weapon is free.
INSTANTIATE_TEST_SUITE_P(
    Searches, BonusOfferTest,
    testing::Values(OfferCase{"FirstFourOwned", 0, {1, 1, 1, 1, 0, 0}, 4},
                    OfferCase{"LostTwiceRoundToTheStart", 2, {1, 0, 1, 1, 1, 1}, 1},
                    OfferCase{"FromTheLastPlaceStartsAtZero", 5, {1, 0, 0, 0, 0, 0}, 1},
                    OfferCase{"EveryOneOwnedOffersTheStart", 3, {1, 1, 1, 1, 1, 1}, 3}),
    [](const testing::TestParamInfo<OfferCase>& offerCase) { return std::string(offerCase.param.name); });

}  // namespace
