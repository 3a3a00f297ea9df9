// The debug inspector open over the shipped first level, as a developer sees
// it in the default window: the panel over the upper three quarters, the
// level's controller selected, and the view below left as the game drew it.
// SNIPER_INSPECTOR_SHOT=FILE.png also writes the frame, to look at.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/debug/Inspector.h"
#include "platform/render/PixelImage.h"
#include "support/GameTest.h"
#include "support/InspectorDrawing.h"

namespace gametest {
namespace {

class InspectorOverLevelTest : public FingerTest {};

TEST_F(InspectorOverLevelTest, OpensOverTheUpperViewAndLeavesTheLowerAsDrawn) {
  world_.GetInput().SetScreenSize({540.0f, 960.0f});
  const Level& level = PlayLevelOne();
  Seconds(1.5);
  platform::Inspector inspector;
  ASSERT_TRUE(inspector.Tree().SelectPath(world_, level.GetGameObject().GetTransform().Path()));
  testsupport::InspectorDrawing drawing(1.0f);
  ASSERT_TRUE(drawing.Ready());

  testsupport::InspectorDrawing::Frames frames;
  for (int frame = 0; frame < 3; ++frame) {
    world_.Frame(kFrame);
    inspector.Record(world_);
    frames = drawing.Draw(world_, inspector);
  }
  if (const char* shot = std::getenv("SNIPER_INSPECTOR_SHOT")) frames.inspected.WritePng(shot);

  int covered = 0;
  int belowChanged = 0;
  for (int y = 0; y < 960; ++y) {
    for (int x = 0; x < 540; ++x) {
      const platform::Color a = frames.plain.At(x, y);
      const platform::Color b = frames.inspected.At(x, y);
      const bool changed = a.r != b.r || a.g != b.g || a.b != b.b;
      (y >= 960 - 720 ? covered : belowChanged) += changed ? 1 : 0;
    }
  }
  EXPECT_GT(covered, 540 * 600) << "the panel covers the upper three quarters";
  EXPECT_EQ(belowChanged, 0) << "the lower quarter is the game's own";
}

}  // namespace
}  // namespace gametest
