// The spinner of the win backdrop: degrees per second of game time about its own axes.

#include "actors/Rotator.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/GameTest.h"

namespace {

// Spins an object for one second of frames under a given time scale and compares its local Euler
// angles with the expected ones. The scale is set before the first frame, so it governs the whole
// turn.
struct SpinCase {
  glm::vec3 angle;
  float timeScale;
  glm::vec3 eulerAfterOneSecond;
};

class RotatorTest : public gametest::GameTest, public testing::WithParamInterface<SpinCase> {};

TEST_P(RotatorTest, AfterOneSecondItHasTurnedByItsAngleTimesTheTimeScale) {
  const SpinCase& given = GetParam();
  world_.GetTime().SetTimeScale(given.timeScale);
  platform::GameObject& holder = world_.CreateObject("CamHolder");
  holder.AddComponent<Rotator>().angle = given.angle;
  Seconds(1.0);
  const glm::vec3 euler = holder.GetTransform().LocalEulerAngles();
  EXPECT_NEAR(euler.x, given.eulerAfterOneSecond.x, 0.01f);
  EXPECT_NEAR(euler.y, given.eulerAfterOneSecond.y, 0.01f);
  EXPECT_NEAR(euler.z, given.eulerAfterOneSecond.z, 0.01f);
}

// Angles read back in [0, 360), so -20 degrees is expected as 340, and 30 degrees a second at half
// speed gives 15. Each case turns about a single axis, which keeps the order of rotations out of
// the result.
INSTANTIATE_TEST_SUITE_P(Spins, RotatorTest,
                         testing::Values(SpinCase{{0.0f, 90.0f, 0.0f}, 1.0f, {0.0f, 90.0f, 0.0f}},
                                         SpinCase{{0.0f, -20.0f, 0.0f}, 1.0f, {0.0f, 340.0f, 0.0f}},
                                         SpinCase{{30.0f, 0.0f, 0.0f}, 0.5f, {15.0f, 0.0f, 0.0f}}));

}  // namespace
