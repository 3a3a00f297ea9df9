// The shop panel: the shop button pops it out on the mask tab, the tabs switch
// menus and colours, and it closes whenever the level moves on.

#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "shop/ShopLevelTest.h"
#include "shop/SwitchButtons.h"

namespace {

// Opens, switches and closes the shop panel by taps and checks which containers show, which
// preview cameras draw and how bright the buttons are. Tests that need a settled shop start from
// OpenShopAfterAWin and use Press, which waits after each tap. Tests that look into an animation
// use TapHud, which adds no wait, and move the clock on themselves. Each test plays a new level,
// so its first opening lands on the mask tab.
class SwitchButtonsTest : public shoptest::ShopLevelTest {
 protected:
  [[nodiscard]] float Alpha(const char* element) const { return Hud(element)->GetComponent<platform::Image>()->GetColor().a; }
  [[nodiscard]] bool Open() const { return Level::switch_Buttons->IsInShop(); }
};

constexpr const char* kMaskTab = "Shop panel/Shop switch/Container/Mask tab";
constexpr const char* kBonusTab = "Shop panel/Shop switch/Container/Bonus tab";
constexpr const char* kShopButton = "PlayButton/Shop button/Shop button frame";

TEST_F(SwitchButtonsTest, TheFirstOpeningPopsOutOnTheMaskTabAndDimsTheShopButton) {
  Level& level = PlayLevelOne();
  Win(level);
  Press("bonusBoxUI/No thanks button");
  // A bare tap instead of Press, whose wait of 0.3 s would let the panel reach full size before
  // the next check could see it growing.
  TapHud("PlayButton/Shop button");
  const platform::Transform& panel = Hud("Shop panel")->GetTransform();
  EXPECT_LT(panel.LocalScale().x, 1.0f) << "the panel grows out of the shop button";
  Seconds(0.2);
  EXPECT_FLOAT_EQ(panel.LocalScale().x, 1.0f);
  EXPECT_EQ(panel.LocalPosition(), glm::vec3(0.0f));

  EXPECT_TRUE(Open());
  EXPECT_TRUE(Shown("Shop panel/Mask menu/Container"));
  EXPECT_FALSE(Shown("Shop panel/Bonus menu/Container"));
  EXPECT_FLOAT_EQ(Alpha(kMaskTab), 1.0f);
  // The idle tab's alpha is about 0.49, close to the shop button's 0.5 but not equal to it, so the
  // two are checked against their own values.
  EXPECT_NEAR(Alpha(kBonusTab), 125.0f / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(Alpha(kShopButton), 0.5f);
  EXPECT_FALSE(Shown("winUI")) << "the shop takes the win screen's place";
  EXPECT_TRUE(Shown("PlayButton/Next level button")) << "NEXT stays within reach";
  EXPECT_TRUE(Drawing("Mask row/Mask camera"));
  EXPECT_FALSE(Drawing("Bonus row/Bonus camera"));
}

TEST_F(SwitchButtonsTest, TheShopReopensOnTheLastTabAndKeepsTheShopButtonBright) {
  OpenShopAfterAWin();
  Press(kBonusTab);
  EXPECT_TRUE(Shown("Shop panel/Bonus menu/Container"));
  EXPECT_FALSE(Shown("Shop panel/Mask menu/Container"));
  EXPECT_TRUE(Drawing("Bonus row/Bonus camera"));
  EXPECT_FALSE(Drawing("Mask row/Mask camera"));

  // The same button closes an open shop and opens a closed one.
  Press("PlayButton/Shop button");
  EXPECT_FALSE(Open());
  EXPECT_FALSE(Shown("Shop panel/Shop switch/Container"));
  EXPECT_FALSE(Shown("Shop panel/Bonus menu/Container"));
  EXPECT_FLOAT_EQ(Alpha(kShopButton), 1.0f);

  Press("PlayButton/Shop button");
  EXPECT_TRUE(Shown("Shop panel/Bonus menu/Container"));
  EXPECT_FALSE(Shown("Shop panel/Mask menu/Container"));
  // Only the first opening dims the button to 0.5; after that it stays at full alpha, open or
  // closed.
  EXPECT_FLOAT_EQ(Alpha(kShopButton), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(kBonusTab), 1.0f);
}

// Reopened before the closing animation ends, the shop stays open on its own tab alone.
TEST_F(SwitchButtonsTest, AShopReopenedWhileItClosesShowsOnlyItsTab) {
  OpenShopAfterAWin();
  TapHud("PlayButton/Shop button");
  // The second tap comes before the closing has had time to finish. The wait after it is longer
  // than a whole closing takes, so a leftover step of that closing would have hidden or shrunk the
  // panel by the time of the checks.
  TapHud("PlayButton/Shop button");
  Seconds(0.3);
  EXPECT_TRUE(Open());
  EXPECT_TRUE(Shown("Shop panel/Mask menu/Container"));
  EXPECT_FALSE(Shown("Shop panel/Bonus menu/Container"));
  EXPECT_FLOAT_EQ(Hud("Shop panel")->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(SwitchButtonsTest, LeavingTheLevelClosesTheShop) {
  OpenShopAfterAWin();
  TapHud("PlayButton/Next level button");
  Seconds(0.3);
  EXPECT_FALSE(Open());
  EXPECT_FALSE(Shown("Shop panel/Shop switch/Container"));
  EXPECT_FALSE(Shown("Shop panel/Mask menu/Container"));
  EXPECT_FALSE(Shown("Shop panel/Bonus menu/Container"));
  // The weapon row is checked as well because its camera draws beside the tabs' own previews while
  // the shop is open.
  EXPECT_FALSE(Drawing("Weapon row/Weapon camera"));
}

TEST_F(SwitchButtonsTest, ClosingAClosedShopPlaysTheClosingAndLeavesEverythingHidden) {
  PlayLevelOne();
  Level::switch_Buttons->CloseShopMenu();
  // No frame has run since the call, so the panel still has its full scale; the closing then
  // brings it to 0 within 0.2 s, even though the shop was never opened.
  EXPECT_FLOAT_EQ(Hud("Shop panel")->GetTransform().LocalScale().x, 1.0f);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(Hud("Shop panel")->GetTransform().LocalScale().x, 0.0f);
  EXPECT_FALSE(Shown("Shop panel/Shop switch/Container"));
  EXPECT_FALSE(Shown("Shop panel/Mask menu/Container"));
  EXPECT_FALSE(Shown("Shop panel/Bonus menu/Container"));
}

}  // namespace
