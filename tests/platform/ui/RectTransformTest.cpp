/*
 * Checks where a RectTransform lands on screen, in pixels counted from the lower-left corner, for
 * given anchors, pivot, position, size and parent. The tests build a canvas and rects with the
 * UiTest helpers, change them through setters and read the corners straight away. No frame runs in
 * between, so the layout has to be current as soon as it is read. The expected numbers rest on a
 * 1080 by 1920 screen where one canvas unit is one pixel, except in the two tests that set another
 * screen size.
 */
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/ui/UiFixture.h"

namespace platform {
namespace {

using uitest::UiTest;

class RectTransformTest : public UiTest {
 protected:
  // Corner 0 is the lower left and corner 2 the one diagonally opposite, which together fix an
  // upright rectangle. Corners 1 and 3 go unchecked, so a turned rectangle needs other checks. The
  // tolerance absorbs float rounding.
  static void ExpectCorners(const RectTransform& rect, glm::vec2 lowerLeft, glm::vec2 upperRight) {
    const auto corners = rect.ScreenCorners();
    EXPECT_NEAR(corners[0].x, lowerLeft.x, 1e-3f);
    EXPECT_NEAR(corners[0].y, lowerLeft.y, 1e-3f);
    EXPECT_NEAR(corners[2].x, upperRight.x, 1e-3f);
    EXPECT_NEAR(corners[2].y, upperRight.y, 1e-3f);
  }
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
  // The size is the anchor span plus sizeDelta, and the pivot sits at the position measured from
  // the anchors. In "stretched with a margin" the span is 1080 by 1920 and the size 1060 by 1880,
  // which leaves 10 units at the sides and 20 above and below. In "hanging from the top edge" the
  // pivot is at 1920 - 10 = 1910, so the rectangle reaches down to 1810.
  const struct {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    glm::vec2 lowerLeft, upperRight;
  } cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100}, {540, 960}, {740, 1060}},
      {"pinned to the lower-left by its own corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
      {"hanging from the top edge", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {200, 100}, {440, 1810}, {640, 1910}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20}, {1070, 1900}},
      {"stretched along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 100}, {0, 30}, {1080, 130}},
  };
  GameObject& canvas = MakeCanvas("Canvas");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& rect = MakeRect(c.name, canvas);
    rect.SetAnchorMin(c.anchorMin);
    rect.SetAnchorMax(c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.position);
    rect.SetSizeDelta(c.sizeDelta);
    ExpectCorners(rect, c.lowerLeft, c.upperRight);
  }
}

TEST_F(RectTransformTest, OffsetsAreTheCornersFromTheAnchors) {
  GameObject& canvas = MakeCanvas("Canvas");
  RectTransform& rect = MakeRect("Panel", canvas);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetOffsetMin({10, 20});
  rect.SetOffsetMax({-30, -40});
  ExpectCorners(rect, {10, 20}, {1050, 1880});
  // The size delta is offsetMax minus offsetMin: -30 - 10 = -40 and -40 - 20 = -60. The position
  // is offsetMin plus the pivot's share of that: 10 - 20 = -10 and 20 - 30 = -10.
  EXPECT_EQ(rect.SizeDelta(), glm::vec2(-40, -60));
  EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-10, -10));
  EXPECT_EQ(rect.OffsetMin(), glm::vec2(10, 20));
  EXPECT_EQ(rect.OffsetMax(), glm::vec2(-30, -40));

  // The fade overlay's layout: over the whole canvas, one unit beyond its upper-right corner.
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({1, 1});
  ExpectCorners(rect, {0, 0}, {1081, 1921});
}

TEST_F(RectTransformTest, ChildrenLayOutInsideTheirParentAndFollowItsTurnAndScale) {
  GameObject& canvas = MakeCanvas("Canvas");
  RectTransform& panel = MakeRect("Panel", canvas, {100, 0}, {400, 200});
  RectTransform& corner = MakeRect("Corner", panel.GetGameObject(), {0, 0}, {20, 20});
  corner.SetAnchorMin({1, 1});
  corner.SetAnchorMax({1, 1});
  corner.SetPivot({1, 1});
  // The panel's centre is at (640, 960), so its upper-right corner is at (840, 1060), and the
  // child hangs inward from there by its own upper-right corner.
  ExpectCorners(corner, {820, 1040}, {840, 1060});
  EXPECT_EQ(corner.ScreenCenter(), glm::vec2(830, 1050));

  // Scaling works about the panel's pivot: the child's left edge was 180 to the right of it and is
  // now 90, which gives 730.
  panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectCorners(corner, {730, 1000}, {740, 1010});

  // The scale goes back to one first, so that only the turn is measured. The child's centre lay
  // (190, 90) from the panel's pivot, and a half turn negates both.
  panel.GetTransform().SetLocalScale({1, 1, 1});
  panel.GetTransform().SetLocalEulerAngles({0, 0, 180});
  const glm::vec2 turned = corner.ScreenCenter();
  EXPECT_NEAR(turned.x, 640 - 190, 1e-3f);
  EXPECT_NEAR(turned.y, 960 - 90, 1e-3f);
}

TEST_F(RectTransformTest, OnAScreenOfAnotherShapeTheReferenceLayoutFitsInside) {
  // Half as wide, as tall: the canvas scales by one half and gains height.
  world_.GetInput().SetScreenSize({540, 1920});
  GameObject& canvas = MakeCanvas("Canvas");
  EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->ScaleFactor(), 0.5f);

  // At half scale 200 units cover 100 pixels, centred on (270, 960).
  ExpectCorners(MakeRect("Centred", canvas, {0, 0}, {200, 200}), {220, 910}, {320, 1010});
  RectTransform& top = MakeRect("Top", canvas, {0, 0}, {1080, 100});
  top.SetAnchorMin({0.5f, 1});
  top.SetAnchorMax({0.5f, 1});
  top.SetPivot({0.5f, 1});
  ExpectCorners(top, {0, 1870}, {540, 1920});
  RectTransform& full = MakeRect("Full", canvas, {0, 0}, {0, 0});
  full.SetAnchorMin({0, 0});
  full.SetAnchorMax({1, 1});
  ExpectCorners(full, {0, 0}, {540, 1920});
  // The canvas's own rect transform does not move its root.
  canvas.AddComponent<RectTransform>().SetSizeDelta({10, 10});
  ExpectCorners(full, {0, 0}, {540, 1920});
}

TEST_F(RectTransformTest, AnElementPlacedAtAScreenPointHasItsPivotThereWhateverItsAnchorsAndParents) {
  // A wide screen scales the canvas by one half, and the panel is moved and turned.
  world_.GetInput().SetScreenSize({1080, 960});
  GameObject& canvas = MakeCanvas("Canvas");
  RectTransform& panel = MakeRect("Panel", canvas, {100, -50}, {400, 200});
  panel.GetTransform().SetLocalEulerAngles({0, 0, 90});
  for (const glm::vec2 anchor : {glm::vec2(0.5f, 0.5f), glm::vec2(0, 1), glm::vec2(1, 0)}) {
    for (GameObject* parent : {&canvas, &panel.GetGameObject()}) {
      RectTransform& marker = MakeRect("Marker", *parent, {0, 0}, {40, 20});
      marker.SetAnchorMin(anchor);
      marker.SetAnchorMax(anchor);
      // The pivot is off centre on both axes, so placing the centre or a corner at the point
      // instead would fail.
      marker.SetPivot({0.25f, 0.75f});
      marker.SetScreenPosition({300, 700});
      // The pivot is the origin of the rect's own frame, so mapping (0, 0) gives its place on
      // screen.
      const glm::vec2 pivot = marker.ScreenFrame().ToScreen({0, 0});
      EXPECT_NEAR(pivot.x, 300, 1e-3f) << parent->Name() << " anchor " << anchor.x << "," << anchor.y;
      EXPECT_NEAR(pivot.y, 700, 1e-3f) << parent->Name() << " anchor " << anchor.x << "," << anchor.y;
    }
  }
}

}  // namespace
}  // namespace platform
