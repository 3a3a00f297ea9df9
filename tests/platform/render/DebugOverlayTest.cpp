// The debug overlay: what it lists, where other services add their lines, and
// that it draws with the interface's text.

#include "platform/render/DebugOverlay.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "support/OffscreenDrawing.h"

namespace platform {
namespace {

// The overlay is checked first as strings and then as lit pixels in an offscreen frame. Both tests
// start from a small world with one camera, whose time scale is set before a single frame runs, so
// there is a frame time to report. The string test asks the fixture's own overlay, while the
// drawing test switches on the one inside the renderer.
class DebugOverlayTest : public testing::Test {
 protected:
  DebugOverlayTest() {
    world_.GetInput().SetScreenSize({270.0f, 480.0f});
    world_.CreateObject("Rig").AddComponent<Camera>().SetFieldOfView(35.0f);
    world_.GetTime().SetTimeScale(0.3f);
    world_.Frame(0.02);
  }

  // Matches part of a line at any position in the list, so tests need not fix the tree's
  // indentation or the fields that follow.
  [[nodiscard]] bool Lists(const std::vector<std::string>& lines, const std::string& text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }

  Log log_{Log::Options{.toStandardError = false}};
  World world_{log_, 5};
  DebugOverlay overlay_;
};

TEST_F(DebugOverlayTest, ListsTheFrameTimeThenProvidedLinesThenTheTreeWithFields) {
  overlay_.AddLineProvider([](const World&) { return std::vector<std::string>{"haptic: light", "haptic: heavy"}; });
  const std::vector<std::string> lines = overlay_.Lines(world_);
  // Stops the test before the first three lines are indexed; the fourth stands for at least one
  // line of the tree.
  ASSERT_GE(lines.size(), 4u);
  // The frame of 0.02 s is shown as real time: scaled by 0.3 it would read 6.0 ms.
  EXPECT_NE(lines[0].find("frame 20.0 ms"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("time scale 0.30"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "haptic: light");
  EXPECT_EQ(lines[2], "haptic: heavy");
  EXPECT_TRUE(Lists(lines, "Rig  active=true"));
  EXPECT_TRUE(Lists(lines, "Camera enabled=true fieldOfView=35.0"));
}

TEST_F(DebugOverlayTest, DrawsItsLinesOffscreenFromTheTopLeft) {
  testsupport::OffscreenDrawing drawing;
  ASSERT_TRUE(drawing.Ready());
  drawing.Renderer().Overlay().SetVisible(true);
  const PixelImage frame = drawing.Draw(world_);
  int lit = 0;
  // Row 0 is the bottom of the image, so rows 440 to 479 are the top 40.
  for (int y = 440; y < 480; ++y) {
    for (int x = 0; x < 135; ++x) lit += frame.At(x, y).r > 0.5f ? 1 : 0;
  }
  EXPECT_GT(lit, 20);
  EXPECT_LT(frame.At(260, 5).r, 0.1f);  // far below the few lines of this small tree
}

}  // namespace
}  // namespace platform
