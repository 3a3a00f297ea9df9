// The straight mover that flies the bullet and the camera holder: flight time
// on game time, arrival without overshoot, and who hears of it.

#include "actors/MoveAB.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/GameTest.h"

namespace {

// Flies an object to a point and counts how often its listener is told. MoveGO takes the end, the
// speed and an optional listener, the frames carry the object along, and arrival or EndMove calls
// the listener. A flight given no listener keeps the last one, and a new listener takes its place.
class MoveABTest : public gametest::GameTest {
 protected:
  platform::GameObject& bullet_ = world_.CreateObject("Bullet");
  MoveAB& mover_ = bullet_.AddComponent<MoveAB>();
  int arrivals_ = 0;
};

class FlightTimeTest : public MoveABTest, public testing::WithParamInterface<float> {};

TEST_P(FlightTimeTest, SixUnitsAtThreeTakeTwoSecondsOfGameTimeWithoutOvershooting) {
  const float scale = GetParam();
  world_.GetTime().SetTimeScale(scale);
  bullet_.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
  const glm::vec3 end{1.0f, 0.0f, 6.0f};
  mover_.MoveGO(end, 3.0f, [this] { ++arrivals_; });

  // Six units at speed 3 take 2 seconds of game time: 120 frames at full speed, 400 at a time
  // scale of 0.3. The 0.5 rounds to the nearest frame.
  const int expectedFrames = static_cast<int>(2.0f / scale * 60.0f + 0.5f);
  int frames = 0;
  // Stops at twice the expected count, so a mover that never arrives fails the check below instead
  // of looping for ever.
  for (; frames < 2 * expectedFrames && arrivals_ == 0; ++frames) {
    world_.Frame(kFrame);
    ASSERT_LE(bullet_.GetTransform().Position().z, end.z) << "overshot at frame " << frames;
  }
  EXPECT_NEAR(frames, expectedFrames, 1);
  EXPECT_LT(glm::distance(bullet_.GetTransform().Position(), end), 1e-3f);
  // Extra frames after the arrival would reveal a listener that is told again.
  Frames(10);
  EXPECT_EQ(arrivals_, 1);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FlightTimeTest, testing::Values(1.0f, 0.3f));

TEST_F(MoveABTest, AFlightWithoutAListenerTellsTheLastOne) {
  mover_.MoveGO({0.0f, 0.0f, 1.0f}, 10.0f, [this] { ++arrivals_; });
  Seconds(0.5);
  ASSERT_EQ(arrivals_, 1);
  mover_.MoveGO({0.0f, 2.0f, 1.0f}, 10.0f);
  Seconds(0.5);
  EXPECT_EQ(arrivals_, 2);
  EXPECT_LT(glm::distance(bullet_.GetTransform().Position(), glm::vec3(0.0f, 2.0f, 1.0f)), 1e-3f);
}

TEST_F(MoveABTest, AListenerMayStartTheNextFlightAndTheLastMayDestroyTheMover) {
  int secondArrivals = 0;
  mover_.MoveGO({0.0f, 0.0f, 1.0f}, 10.0f, [this, &secondArrivals] {
    ++arrivals_;
    // Started from inside the first listener, so the mover must not drop this new flight when that
    // call returns. The two flights need about 0.1 and 0.3 seconds.
    mover_.MoveGO({3.0f, 0.0f, 1.0f}, 10.0f, [this, &secondArrivals] {
      ++secondArrivals;
      world_.Destroy(bullet_);
    });
  });
  // Taken before the flight because a handle turns false once its object is destroyed, while the
  // reference bullet_ could no longer be used.
  const platform::Handle<platform::GameObject> bullet = bullet_;
  Seconds(1.0);
  EXPECT_EQ(arrivals_, 1);
  EXPECT_EQ(secondArrivals, 1);
  EXPECT_FALSE(bullet);
}

TEST_F(MoveABTest, AtSpeedZeroOnlyAMoverAlreadyThereArrives) {
  bullet_.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  mover_.MoveGO({0.0f, 0.0f, 1.0f}, 0.0f, [this] { ++arrivals_; });
  Frames(30);
  EXPECT_EQ(arrivals_, 0);
  EXPECT_EQ(bullet_.GetTransform().Position(), glm::vec3(0.0f));

  // Half a thousandth of a unit away counts as being there. A total of 1 also shows that the
  // earlier listener was replaced and not called as well.
  mover_.MoveGO({0.0f, 0.0f, 0.0005f}, 0.0f, [this] { ++arrivals_; });
  Frames(30);
  EXPECT_EQ(arrivals_, 1);
}

TEST_F(MoveABTest, EndMoveTellsTheListenersAtOnceAndIsHarmlessWithoutAny) {
  mover_.EndMove();
  mover_.MoveGO({0.0f, 0.0f, 50.0f}, 1.0f, [this] { ++arrivals_; });
  // No frame has run, so the object is still far from its end and the call itself must tell the
  // listener.
  mover_.EndMove();
  EXPECT_EQ(arrivals_, 1);
}

}  // namespace
