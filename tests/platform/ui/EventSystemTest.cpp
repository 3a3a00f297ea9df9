/*
 * Checks which interface element lies under a point, which button a tap clicks and what the event
 * system tells the game about a press. Tests lay out canvases and rectangles around the screen
 * centre, then ask HitAt for the topmost element or send presses and lifts. A hit and a click are
 * separate: a hit names the element, while a click also needs a button that is interactable and a
 * release over it. Clicks add up in counter_.pings over the length of a test, so later expected
 * counts include earlier taps.
 */
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace platform {
namespace {

using uitest::UiTest;

class EventSystemTest : public UiTest {};

TEST_F(EventSystemTest, TheTopmostElementTakesThePointer) {
  // Made before the lower canvas, yet it stacks above it by sorting order.
  GameObject& upper = MakeCanvas("Upper", 5);
  GameObject& lower = MakeCanvas("Lower", 0);
  MakeRect("Popup", upper, {300, 0}, {200, 200}).GetGameObject().AddComponent<Image>();
  GameObject& first = MakeRect("First", lower, {0, 0}, {400, 400}).GetGameObject();
  first.AddComponent<Image>();
  MakeRect("FirstChild", first, {-100, 0}, {100, 100}).GetGameObject().AddComponent<Image>();
  MakeRect("Second", lower, {100, 0}, {100, 100}).GetGameObject().AddComponent<Image>();
  // Lies at the same place as Popup, so the canvas order alone decides the case at 300.
  MakeRect("UnderPopup", lower, {300, 0}, {100, 100}).GetGameObject().AddComponent<Image>();
  // This one and the three below lie over First, which takes the point when they don't.
  MakeRect("Hidden", lower, {-100, 100}, {50, 50}).GetGameObject().AddComponent<Image>().catchesPointer = false;
  MakeRect("Label", lower, {0, 100}, {50, 50}).GetGameObject().AddComponent<Text>();
  GameObject& inactive = MakeRect("Inactive", lower, {0, -100}, {50, 50}).GetGameObject();
  inactive.AddComponent<Image>();
  inactive.SetActive(false);
  MakeRect("Disabled", lower, {100, -100}, {50, 50}).GetGameObject().AddComponent<Image>().SetEnabled(false);

  const struct {
    glm::vec2 offset;
    const char* topmost;
  } cases[] = {
      {{-150, 0}, "FirstChild"},  // a child lies above its parent
      {{100, 0}, "Second"},       // a later sibling lies above an earlier one and its children
      {{300, 0}, "Popup"},        // a higher canvas lies above a lower one
      {{-100, 100}, "First"},     // not catching the pointer: what lies below takes it
      {{0, 100}, "First"},        // labels let the pointer through by default
      {{0, -100}, "First"},       // inactive objects are not there
      {{100, -100}, "First"},     // nor disabled images
      {{0, 300}, "nothing"},
  };
  for (const auto& c : cases) EXPECT_EQ(HitAt(kCentre + c.offset), c.topmost) << c.offset.x << ", " << c.offset.y;
}

TEST_F(EventSystemTest, TurnedAndScaledRectanglesAreHitWhereTheyAre) {
  GameObject& canvas = MakeCanvas("Canvas");
  RectTransform& turned = MakeRect("Turned", canvas, {0, 0}, {200, 20});
  turned.GetGameObject().AddComponent<Image>();
  // The 200 by 20 bar now stands upright, so 90 above the centre is inside and 90 to the side is
  // outside.
  turned.GetTransform().SetLocalEulerAngles({0, 0, 90});
  RectTransform& scaled = MakeRect("Scaled", canvas, {300, 0}, {50, 50});
  scaled.GetGameObject().AddComponent<Image>();
  // Scaling doubles 50 to 100, so the rectangle spans 250 to 350: 345 is inside, though the
  // unscaled edge was at 325.
  scaled.GetTransform().SetLocalScale({2, 2, 1});

  EXPECT_EQ(HitAt(kCentre + glm::vec2(0, 90)), "Turned");
  EXPECT_EQ(HitAt(kCentre + glm::vec2(90, 0)), "nothing");
  EXPECT_EQ(HitAt(kCentre + glm::vec2(345, 45)), "Scaled");
  EXPECT_EQ(HitAt(kCentre + glm::vec2(355, 0)), "nothing");
}

TEST_F(EventSystemTest, ACanvasGroupCanLetThePointerThroughOrStopClicks) {
  GameObject& canvas = MakeCanvas("Canvas");
  Button& below = MakeButton("Below", canvas, {0, 0}, {400, 400});
  GameObject& panel = MakeRect("Panel", canvas, {0, 0}, {400, 400}).GetGameObject();
  auto& group = panel.AddComponent<CanvasGroup>();
  // Panel comes after Below and so lies above it; OnPanel covers the centre and the group on Panel
  // governs it.
  Button& onPanel = MakeButton("OnPanel", panel);

  // The whole panel is passed over, children included, so the tap reaches Below.
  group.blocksPointer = false;
  EXPECT_EQ(HitAt(kCentre), "Below");
  Tap(kCentre);
  EXPECT_EQ(counter_.pings, 1);

  group.blocksPointer = true;
  group.interactable = false;
  EXPECT_EQ(HitAt(kCentre), "OnPanel");
  EXPECT_FALSE(onPanel.IsClickable());
  Tap(kCentre);
  EXPECT_EQ(counter_.pings, 1) << "a button in a non-interactable group neither clicks nor lets the press through";
  EXPECT_TRUE(EventSystem::Of(world_).PressTakenByInterface());

  // A disabled group has no say, so its interactable = false no longer holds back OnPanel.
  group.SetEnabled(false);
  Tap(kCentre);
  EXPECT_EQ(counter_.pings, 2);
  EXPECT_TRUE(below.IsClickable());
}

TEST_F(EventSystemTest, ANonInteractableButtonBlocksWithoutClicking) {
  GameObject& canvas = MakeCanvas("Canvas");
  MakeButton("Below", canvas, {0, 0}, {400, 400});
  MakeButton("Above", canvas).interactable = false;
  Tap(kCentre);
  EXPECT_EQ(counter_.pings, 0);
  // Past the edge of Above but within the 200 that Below reaches from the centre.
  Tap(kCentre + glm::vec2(150, 0));
  EXPECT_EQ(counter_.pings, 1);

  Button& grouped = MakeButton("Grouped", canvas, {0, 300});
  grouped.GetGameObject().AddComponent<CanvasGroup>().interactable = false;
  Tap(kCentre + glm::vec2(0, 300));
  EXPECT_EQ(counter_.pings, 1) << "a group governs the button on its object, listed before or after it";
}

TEST_F(EventSystemTest, AClickIsAReleaseOverTheButtonThatTookThePress) {
  GameObject& canvas = MakeCanvas("Canvas");
  Button& left = MakeButton("Left", canvas, {-200, 0});
  MakeButton("Right", canvas, {200, 0});
  const glm::vec2 onLeft = kCentre + glm::vec2(-200, 0);
  const glm::vec2 onRight = kCentre + glm::vec2(200, 0);

  Press(onLeft);
  EXPECT_EQ(counter_.pings, 0) << "nothing clicks on the press";
  Lift(onLeft);
  EXPECT_EQ(counter_.pings, 1);

  Press(onLeft);
  Lift(onRight);
  // This press lands 200 left of the centre and 400 off it vertically, clear of both buttons.
  Press(onRight - glm::vec2(400, 400));
  Lift(onRight);
  EXPECT_EQ(counter_.pings, 1) << "released over another button, or pressed off every button";

  Press(onLeft);
  // Whether a button is interactable is checked at the release too, so a press that began well can
  // still come to nothing.
  left.interactable = false;
  Lift(onLeft);
  EXPECT_EQ(counter_.pings, 1) << "the button stopped being interactable while held";

  left.interactable = true;
  // Both events go in before a single frame ends, so the system must handle them in order and not
  // just look at the final state.
  finger_.Then([&](Input& input) {
    input.Press(onLeft);
    input.Lift(onLeft);
  });
  world_.Frame(kFrame);
  EXPECT_EQ(counter_.pings, 2) << "a press and release within one frame";
}

TEST_F(EventSystemTest, APressOnAnElementInsideAButtonGoesToTheButton) {
  Button& button = MakeButton("Button", MakeCanvas("Canvas"), {0, 0}, {300, 100});
  MakeRect("Icon", button.GetGameObject(), {100, 0}, {50, 50}).GetGameObject().AddComponent<Image>();
  EXPECT_EQ(HitAt(kCentre + glm::vec2(100, 0)), "Icon");
  // The hit is Icon, which is no button, so the click goes to the button that holds it.
  Tap(kCentre + glm::vec2(100, 0));
  EXPECT_EQ(counter_.pings, 1);
}

TEST_F(EventSystemTest, TellsTheGameWhetherTheInterfaceTookAPress) {
  GameObject& canvas = MakeCanvas("Canvas");
  MakeRect("Label", canvas).GetGameObject().AddComponent<Text>().text = "Level 3";
  MakeRect("Panel", canvas, {300, 0}).GetGameObject().AddComponent<Image>();
  const EventSystem& events = EventSystem::Of(world_);

  Press(kCentre);
  // A label lets the pointer through, so the press is left to the game.
  EXPECT_FALSE(events.PressTakenByInterface());
  EXPECT_FALSE(events.PointerOverInterface());
  Lift(kCentre);
  Press(kCentre + glm::vec2(300, 0));
  EXPECT_TRUE(events.PressTakenByInterface());
  EXPECT_TRUE(events.PointerOverInterface());
  // Lifted away from the panel: one answer remembers where the latest press went, the other
  // follows where the pointer is now.
  Lift(kCentre);
  EXPECT_TRUE(events.PressTakenByInterface()) << "still the latest press on its release frame";
  EXPECT_FALSE(events.PointerOverInterface());
}

TEST_F(EventSystemTest, ADisabledCanvasTakesNothing) {
  GameObject& canvas = MakeCanvas("Canvas");
  MakeRect("Panel", canvas).GetGameObject().AddComponent<Image>();
  canvas.GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(HitAt(kCentre), "nothing");
  // Enabling it again brings the same panel back without rebuilding anything.
  canvas.GetComponent<Canvas>()->SetEnabled(true);
  EXPECT_EQ(HitAt(kCentre), "Panel");
}

}  // namespace
}  // namespace platform
