// The start screen: its cover, its coin label and the start button.

#include <string>

#include <gtest/gtest.h>

#include "effects/CameraCircleFade.h"
#include "flow/Level0.h"
#include "flow/ScenesManager.h"
#include "platform/core/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/StoreKeys.h"
#include "support/GameTest.h"
#include "ui/MainMenu.h"

namespace {

// Runs the start screen in a small scene that wires Level0 to a coin label, a circle fade, a
// canvas group and a white cover, then checks what the player would see as time passes. The first
// test follows the cover and the label, the second presses start for a series of saves and checks
// the scene that comes up. The store has to be filled before Open, because the screen's first
// frame already shows the stored balance.
class Level0Test : public gametest::GameSceneTest {
 protected:
  Level0Test() {
    WriteScene("first", R"({"objects": [
      {"name": "Manager", "components": [{"type": "ScenesManager"}]},
      {"name": "Camera", "components": [{"type": "Camera"}, {"type": "CameraCircleFade"}], "children": [
        {"name": "Plane", "components": [{"type": "MeshRenderer", "mesh": "quad", "materials": ["circle_fade"]}]}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Start", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}], "children": [
          {"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
        {"name": "White", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [1, 1, 1, 0]}]}]},
      {"name": "Start screen", "components": [{"type": "Level0",
        "coins": {"ref": "Canvas/Start/Coins", "component": "Text"},
        "fade": {"ref": "Camera", "component": "CameraCircleFade"},
        "cg": {"ref": "Canvas/Start", "component": "CanvasGroup"},
        "fadeWhite": {"ref": "Canvas/White", "component": "Image"}}]}
    ]})");
    // Just the levels that the start button cases expect to land on, each with a single named
    // object.
    for (const int scene : {1, 7, 12, 29, 30}) {
      WriteScene("level" + std::to_string(scene),
                 R"({"objects": [{"name": "Level )" + std::to_string(scene) + R"("}]})");
    }
  }

  // The extra frame lets the components start, so the label and cover hold their first values when
  // Open returns.
  void Open() {
    world_.LoadSceneNow("first");
    world_.Frame(kFrame);
  }
  [[nodiscard]] Level0& Screen() const { return *world_.FindFirst<Level0>(); }
  [[nodiscard]] std::string CoinLabel() const {
    return world_.Find("Canvas/Start/Coins")->GetComponent<platform::Text>()->text;
  }
  [[nodiscard]] float CoverAlpha() const {
    return world_.Find("Canvas/White")->GetComponent<platform::Image>()->GetColor().a;
  }
};

TEST_F(Level0Test, TheWhiteCoverFadesAwayAndTheLabelShowsTheBalance) {
  world_.Store().SetInt(store_key::kMoney, 340);
  Open();
  // The scene file gives the cover an alpha of 0, so a value near 1 shows that the screen itself
  // closed it on opening.
  EXPECT_NEAR(CoverAlpha(), 1.0f, 0.02f);
  EXPECT_EQ(CoinLabel(), "$ 340");
  // The cover clears evenly over one second: about 0.5 after half a second, and exactly 0 once 1.1
  // seconds have passed.
  Seconds(0.5);
  EXPECT_NEAR(CoverAlpha(), 0.5f, 0.05f);
  Seconds(0.6);
  EXPECT_EQ(CoverAlpha(), 0.0f);
  // Only the static balance changes, not the store, and the label follows it on the next frame.
  MainMenu::money = 345;
  world_.Frame(kFrame);
  EXPECT_EQ(CoinLabel(), "$ 345");
}

TEST_F(Level0Test, TheStartButtonClosesTheViewAndLoadsTheLevelOfTheStoredNumber) {
  // Up to 30 levelN names the scene itself; above that levelNRand does, held to 1 to 29. So 31
  // with 7 gives level7, 40 with 0 gives level1, 35 with 99 gives level29, and a levelN of -3
  // gives level1.
  struct Case {
    bool stored;
    int levelN;
    int levelNRand;
    const char* scene;
  };
  // The last three are damaged saves, read as the nearest values that name a scene.
  for (const Case c : {Case{false, 0, 0, "level1"}, Case{true, 12, 3, "level12"}, Case{true, 30, 7, "level30"},
                       Case{true, 31, 7, "level7"}, Case{true, -3, 5, "level1"}, Case{true, 40, 0, "level1"},
                       Case{true, 35, 99, "level29"}}) {
    // The case without a save must stay first, since the store is shared and later cases leave
    // their numbers in it.
    if (c.stored) {
      world_.Store().SetInt(store_key::kLevelNumber, c.levelN);
      world_.Store().SetInt(store_key::kRandomScene, c.levelNRand);
    }
    Open();
    Screen().StartGame();
    EXPECT_TRUE(world_.FindFirst<CameraCircleFade>()->doFadeOut);
    Seconds(0.2);
    EXPECT_EQ(world_.Find("Canvas/Start")->GetComponent<platform::CanvasGroup>()->Alpha(), 0.0f);
    // Brings the time since the press to 0.95 seconds, just short of the second the circle takes.
    Seconds(0.75);
    EXPECT_FALSE(ScenesManager::scenesManager->Loading()) << "the circle closes for a second first";
    Seconds(1.5);
    EXPECT_EQ(world_.Scenes().front()->Name(), c.scene) << "levelN " << c.levelN;
    // Lets the load's fade finish before the next case opens the start screen again.
    Seconds(1.5);
    // Back to the start screen for the next case.
  }
}

}  // namespace
