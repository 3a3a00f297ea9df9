// The debug inspector: its status lines, the frame history it keeps while
// closed, and that its panel draws offscreen over the frame, where it covers
// the upper part and leaves the lower part to play in.

#include "platform/debug/Inspector.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelImage.h"
#include "platform/sdk/MediationService.h"
#include "platform/store/MemoryStore.h"
#include "support/InspectorDrawing.h"

namespace platform {
namespace {

class InspectorTest : public testing::Test {
 protected:
  InspectorTest() {
    world_.GetInput().SetScreenSize({270.0f, 480.0f});
    world_.CreateObject("Rig").AddComponent<Camera>().SetFieldOfView(35.0f);
    world_.GetTime().SetTimeScale(0.3f);
    world_.Frame(0.02);
  }

  // Pixels of `a` and `b` that differ, in rows `from` to `to` (from the bottom).
  static int Differing(const PixelImage& a, const PixelImage& b, int from, int to) {
    int count = 0;
    for (int y = from; y < to; ++y) {
      for (int x = 0; x < a.Width(); ++x) {
        const Color p = a.At(x, y);
        const Color q = b.At(x, y);
        count += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
      }
    }
    return count;
  }

  Log log_{Log::Options{.toStandardError = false}};
  MemoryStore store_;
  World world_{log_, 5};
  Inspector inspector_;
};

TEST_F(InspectorTest, TheStatusSaysTheFrameTimeAndTimeScaleThenWhatOthersAdd) {
  inspector_.AddStatusLines([](const World&) { return std::vector<std::string>{"REC a", "REC b"}; });
  world_.GetTime().HoldGameClock();
  const std::vector<std::string> lines = inspector_.Status(world_);
  EXPECT_EQ(lines, (std::vector<std::string>{"frame 20.0 ms   time scale 0.30   game clock held", "REC a", "REC b"}));
}

TEST_F(InspectorTest, KeepsTheFrameTimesWhileClosed) {
  ASSERT_FALSE(inspector_.Visible());
  for (const double seconds : {0.01, 0.05}) {
    world_.Frame(seconds);
    inspector_.Record(world_);
  }
  EXPECT_EQ(inspector_.History().Size(), 2u);
  EXPECT_FLOAT_EQ(inspector_.History().Back(0), 50.0f);
  EXPECT_FLOAT_EQ(inspector_.History().Longest(), 50.0f);
}

TEST_F(InspectorTest, DrawsOverTheUpperPartOfTheFrameOffscreen) {
  testsupport::InspectorDrawing drawing(1.0f);
  ASSERT_TRUE(drawing.Ready());
  // Every section with something in it, and an object's components open.
  Haptics::Of(world_).Play(HapticKind::Success, false);
  store_.SetInt("levelN", 3);
  world_.SetStore(store_);
  MediationService::Of(world_).LoadInterstitial("unit-1234");
  world_.Frame(0.02);
  ASSERT_TRUE(inspector_.Tree().SelectPath(world_, "Rig"));
  inspector_.Record(world_);

  for (int frame = 0; frame < 3; ++frame) {
    const testsupport::InspectorDrawing::Frames frames = drawing.Draw(world_, inspector_);
    EXPECT_GT(Differing(frames.plain, frames.inspected, 480 - 360, 480), 270 * 200) << "frame " << frame;
    EXPECT_EQ(Differing(frames.plain, frames.inspected, 0, 480 - 370), 0) << "frame " << frame;
  }
}

}  // namespace
}  // namespace platform
