// Trails: the points an object leaves behind, and how long they last.

#include "platform/render/TrailRenderer.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Flies an object with a trail through frames of fixed length and checks which points remain. Fly
// moves the object one unit along z before each frame, so from the start the point laid in frame n
// has z = n, and Depths lists these values oldest first. A frame of 0.125 is exact in binary, so
// ages add up without rounding and a point exactly at the limit can be tested. The world is
// declared before trail_, which refers to a component created in it.
constexpr double kFrame = 0.125;

class TrailRendererTest : public testing::Test {
 protected:
  TrailRendererTest() : trail_(world_.CreateObject("Bullet").AddComponent<TrailRenderer>()) {}

  // Frames in which the bullet moves one unit along z, after the frame's other work.
  void Fly(int frames) {
    for (int i = 0; i < frames; ++i) {
      trail_.GetTransform().Translate({0.0f, 0.0f, 1.0f});
      world_.Frame(kFrame);
    }
  }
  [[nodiscard]] std::vector<float> Depths() const {
    std::vector<float> depths;
    for (const TrailPoint& point : trail_.Points()) depths.push_back(point.position.z);
    return depths;
  }

  Log log_{Log::Options{.toStandardError = false}};
  World world_{log_};
  TrailRenderer& trail_;
};

TEST_F(TrailRendererTest, PointsOlderThanTheTrailsTimeDropOff) {
  trail_.SetTime(0.5f);
  Fly(10);
  // The limit of 0.5 is four frames. After frame 10 the point at 6 is exactly 0.5 old and stays,
  // while the one at 5 is 0.625 old and is gone.
  EXPECT_EQ(Depths(), (std::vector<float>{6, 7, 8, 9, 10}));
  world_.Frame(kFrame);  // resting: no new point, and the oldest goes
  EXPECT_EQ(Depths(), (std::vector<float>{7, 8, 9, 10}));
}

TEST_F(TrailRendererTest, ShorteningTheTimeDropsOldPointsAtOnce) {
  Fly(10);
  ASSERT_EQ(trail_.Points().size(), 10u);
  // No frame runs between this call and the check, so SetTime itself must remove the old points.
  // The point at 8 is exactly 0.25 old and stays.
  ASSERT_TRUE(world_.Call(trail_, "SetTime", 0.25f));
  EXPECT_EQ(Depths(), (std::vector<float>{8, 9, 10}));
  Fly(2);
  EXPECT_EQ(Depths(), (std::vector<float>{10, 11, 12}));
}

TEST_F(TrailRendererTest, AgesCountGameTime) {
  trail_.SetTime(0.5f);
  world_.GetTime().SetTimeScale(0.5f);
  Fly(12);
  // At half speed a frame adds 0.0625 to the age, so 0.5 covers eight frames, and the newest point
  // makes nine.
  EXPECT_EQ(trail_.Points().size(), 9u);
}

TEST_F(TrailRendererTest, OnlyAnEmittingTrailLaysPointsAndClearEmptiesIt) {
  Fly(3);
  trail_.emitting = false;
  Fly(2);
  EXPECT_EQ(Depths(), (std::vector<float>{1, 2, 3}));
  trail_.Clear();
  EXPECT_TRUE(trail_.Points().empty());
  trail_.emitting = true;
  trail_.minVertexDistance = 1.5f;
  Fly(4);
  // The object starts from 5. The point at 6 is laid because the trail is empty, 7 is only 1 away
  // and skipped, 8 is 2 away and laid, and 9 is skipped again.
  EXPECT_EQ(Depths(), (std::vector<float>{6, 8}));
}

TEST_F(TrailRendererTest, ACopyOfAnInactiveTemplateTrailsOnItsOwn) {
  trail_.GetGameObject().SetActive(false);
  GameObject& copy = world_.Instantiate(trail_.GetGameObject());
  copy.SetActive(true);
  for (int frame = 1; frame <= 3; ++frame) {
    copy.GetTransform().Translate({1.0f, 0.0f, 0.0f});
    world_.Frame(kFrame);
  }
  EXPECT_EQ(copy.GetComponent<TrailRenderer>()->Points().size(), 3u);
  // The template stays inactive through all three frames, so it must have no points although its
  // copy has three.
  EXPECT_TRUE(trail_.Points().empty());
}

}  // namespace
}  // namespace platform
