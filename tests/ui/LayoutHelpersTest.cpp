// The layout helpers on menu and HUD elements: placing and sizing by the
// screen's shape, and painting buttons.

#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/GameTest.h"
#include "ui/MainMenu.h"

namespace {

// Both screens are equally wide, so only the ratio of width to height changes between them: 9/16
// here, and about 0.46 on the taller one.
constexpr glm::vec2 kPortrait{1080.0f, 1920.0f};
constexpr glm::vec2 kTallPortrait{1080.0f, 2340.0f};

class LayoutHelpersTest : public gametest::GameSceneTest {
 protected:
  // Dereferences both lookups unchecked, so the path must name an object in the loaded scene that
  // has a RectTransform.
  platform::RectTransform& Element(const std::string& path) {
    return *world_.Find(path)->GetComponent<platform::RectTransform>();
  }
};

TEST_F(LayoutHelpersTest, AnchorButtonPlacesOnceAndBackgroundWidthFollowsTheScreen) {
  // The size is set before the scene loads because AnchorButton reads the screen's shape only
  // once.
  world_.GetInput().SetScreenSize(kPortrait);
  WriteScene("menu", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Side button", "position": [10, 300, 0],
     "components": [{"type": "RectTransform"}, {"type": "AnchorButton"}]},
    {"name": "Strip", "position": [0, 0, 0],
     "components": [{"type": "RectTransform", "sizeDelta": [50, 120]},
                    {"type": "BackgroundWidth", "startPosMultiplayer": 1920}]}]}]})");
  world_.LoadSceneNow("menu");
  Frames(1);
  // The x of 10 from the scene is replaced by 430 times width over height, 241.875 here, while y
  // keeps its 300.
  EXPECT_FLOAT_EQ(Element("Canvas/Side button").AnchoredPosition().x, 430.0f * 9.0f / 16.0f);
  EXPECT_FLOAT_EQ(Element("Canvas/Side button").AnchoredPosition().y, 300.0f);
  // The width is startPosMultiplayer times width over height: 1920 * 1080 / 1920 = 1080. The
  // height of 120 stays as the scene gave it.
  EXPECT_FLOAT_EQ(Element("Canvas/Strip").SizeDelta().x, 1080.0f);
  EXPECT_FLOAT_EQ(Element("Canvas/Strip").SizeDelta().y, 120.0f);

  world_.GetInput().SetScreenSize(kTallPortrait);
  Frames(1);
  // Placing it again would have given 430 * 1080 / 2340, about 198.5, so the old value shows that
  // the new shape was ignored.
  EXPECT_FLOAT_EQ(Element("Canvas/Side button").AnchoredPosition().x, 430.0f * 9.0f / 16.0f) << "placed once only";
  EXPECT_FLOAT_EQ(Element("Canvas/Strip").SizeDelta().x, 1920.0f * 1080.0f / 2340.0f) << "the next frame follows";

  // A height of 0 would make the ratio a division by zero. The strip must keep the width of about
  // 886 from the frame before.
  world_.GetInput().SetScreenSize({1080.0f, 0.0f});
  Frames(1);
  EXPECT_FLOAT_EQ(Element("Canvas/Strip").SizeDelta().x, 1920.0f * 1080.0f / 2340.0f)
      << "a screen with no height (minimised) leaves the size as it was";
}

TEST_F(LayoutHelpersTest, AHelperOnAnObjectWithoutARectangleSaysSoAndDoesNothing) {
  WriteScene("menu", R"({"objects": [{"name": "Loose", "components": [{"type": "BackgroundWidth"}]}]})");
  world_.LoadSceneNow("menu");
  // The second frame checks that the helper also gets through a later frame without its rectangle.
  Frames(2);
  EXPECT_TRUE(log_.Captured("ui: Loose: the BackgroundWidth has no RectTransform on its object to shape"));
}

TEST_F(LayoutHelpersTest, ButtonsColorPaintsWithTheMenuColoursOfTheLastMainMenu) {
  // The first entry of images1 is missing.
  WriteScene("shop", R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Play", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [1, 1, 1, 1]}]},
      {"name": "Settings", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [1, 1, 1, 1]}]}]},
    {"name": "Painter", "components": [{"type": "ButtonsColor",
      "images1": [null, {"ref": "Canvas/Play", "component": "Image"}],
      "images2": [{"ref": "Canvas/Settings", "component": "Image"}]}]}]})");

  // Before any main menu in this run: all channels 0.
  world_.LoadSceneNow("shop");
  // The fixture resets the game's static fields, so both menu colours start at zero. The image was
  // white in the scene, so a zero colour proves it was painted during the load, and that the null
  // entry ahead of it was passed over.
  EXPECT_EQ(world_.Find("Canvas/Play")->GetComponent<platform::Image>()->GetColor(), (platform::Color{0, 0, 0, 0}));

  // Set by hand in place of a main menu. The scene is then loaded again, because ButtonsColor
  // paints as it loads and the new images start white.
  MainMenu::color1 = {1.0f, 0.5f, 0.0f, 1.0f};
  MainMenu::color2 = {0.1f, 0.2f, 0.3f, 0.9f};
  world_.LoadSceneNow("shop");
  EXPECT_EQ(world_.Find("Canvas/Play")->GetComponent<platform::Image>()->GetColor(), MainMenu::color1);
  EXPECT_EQ(world_.Find("Canvas/Settings")->GetComponent<platform::Image>()->GetColor(), MainMenu::color2);
}

TEST_F(LayoutHelpersTest, InteractableColorShowsWhetherTheButtonAboveCanBePressed) {
  WriteScene("shop", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Buy", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}], "children": [
      {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "InteractableColor", "interactColor": [0, 1, 0, 1], "nonInteractColor": [0.5, 0.5, 0.5, 1],
         "image": {"ref": "Canvas/Buy/Icon", "component": "Image"}}]}]}]}]})");
  world_.LoadSceneNow("shop");
  Frames(1);
  // The reference stays good for both checks, since the scene is not loaded again between them.
  const platform::Image& icon = *world_.Find("Canvas/Buy/Icon")->GetComponent<platform::Image>();
  EXPECT_EQ(icon.GetColor(), (platform::Color{0, 1, 0, 1}));
  // The helper sits on the icon while the button is on its parent. The colour must follow within
  // one frame of the change, with no reload.
  world_.Find("Canvas/Buy")->GetComponent<platform::Button>()->interactable = false;
  Frames(1);
  EXPECT_EQ(icon.GetColor(), (platform::Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace
