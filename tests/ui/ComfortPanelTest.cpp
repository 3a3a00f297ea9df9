// The start screen's comfort panel, pressed as a player presses it: its button
// opens it, each switch stores its setting and shows its knob, the start
// screen below takes no press while it is open, and its close shuts it.

#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "shared/StoreKeys.h"
#include "support/GameTest.h"

namespace {

const std::string kCard = "Comfort canvas/Comfort panel/Comfort card/";

class ComfortPanelTest : public gametest::FingerTest {
 protected:
  void Open() {
    world_.LoadSceneNow("start");
    Seconds(1.2);
    Tap("Start canvas/Start screen/Comfort button");
  }
  [[nodiscard]] bool PanelOpen() const { return world_.Find("Comfort canvas/Comfort panel") != nullptr; }
  [[nodiscard]] bool Knob(const std::string& row, const char* knob) const {
    return world_.Find(kCard + row + "/Toggle/" + knob)->GetComponent<platform::Image>()->Enabled();
  }
  [[nodiscard]] int Stored(std::string_view key) const { return world_.Store().GetInt(key, -1); }
};

TEST_F(ComfortPanelTest, EachSwitchStoresItsSettingAndShowsItsKnob) {
  world_.LoadSceneNow("start");
  Seconds(1.2);
  EXPECT_FALSE(PanelOpen()) << "the panel waits for its button";
  Tap("Start canvas/Start screen/Comfort button");
  ASSERT_TRUE(PanelOpen());

  struct Row {
    const char* row;
    std::string_view key;
  };
  for (const Row& row : {Row{"Reduced motion", store_key::kReducedMotion},
                         Row{"Colour-blind markers", store_key::kColorBlindMarkers}}) {
    SCOPED_TRACE(row.row);
    EXPECT_TRUE(Knob(row.row, "Switch off"));
    EXPECT_FALSE(Knob(row.row, "Switch on"));
    Tap(kCard + row.row + "/Toggle");
    EXPECT_EQ(Stored(row.key), 1);
    EXPECT_TRUE(Knob(row.row, "Switch on"));
    EXPECT_FALSE(Knob(row.row, "Switch off"));
  }
  Tap(kCard + "Reduced motion/Toggle");
  EXPECT_EQ(Stored(store_key::kReducedMotion), 0);
  EXPECT_EQ(Stored(store_key::kColorBlindMarkers), 1) << "one switch leaves the other as it is";

  Tap(kCard + "Close button");
  EXPECT_FALSE(PanelOpen());
}

TEST_F(ComfortPanelTest, WhileOpenThePlayButtonBelowTakesNoPress) {
  Open();
  ASSERT_TRUE(PanelOpen());
  Tap("Start canvas/Start screen/Start button");
  Seconds(0.5);
  EXPECT_EQ(world_.Find("Start canvas/Start screen")->GetComponent<platform::CanvasGroup>()->Alpha(), 1.0f)
      << "the start screen faded for a game started under the panel";
  EXPECT_TRUE(PanelOpen());
}

// A save from another build, holding a value outside 0 and 1, shows the
// switch on, and the first press stores a plain 0.
TEST_F(ComfortPanelTest, AStoredValueOutOfRangeShowsAsTheNearestAndIsMendedByAPress) {
  world_.Store().SetInt(store_key::kColorBlindMarkers, 7);
  Open();
  EXPECT_TRUE(Knob("Colour-blind markers", "Switch on"));
  Tap(kCard + "Colour-blind markers/Toggle");
  EXPECT_EQ(Stored(store_key::kColorBlindMarkers), 0);
  EXPECT_TRUE(Knob("Colour-blind markers", "Switch off"));
}

}  // namespace
