// An effect plays only where it lies tipped past 45 degrees about x: on a floor.

#include <gtest/gtest.h>

#include "effects/PlayOnFloor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "support/GameTest.h"

namespace {

struct Tilt {
  float degrees;
  bool plays;
};

class PlayOnFloorTest : public gametest::GameTest, public testing::WithParamInterface<Tilt> {};

TEST_P(PlayOnFloorTest, ItPlaysOnlyWhenTippedPastFortyFiveDegrees) {
  platform::GameObject& splash = world_.CreateObject("Splash");
  // Switched on once it is set up, as a splat's part is when the splat is placed.
  splash.SetActive(false);
  splash.GetTransform().SetEulerAngles({GetParam().degrees, 30.0f, 0.0f});
  platform::ParticleSystem& particles = splash.AddComponent<platform::ParticleSystem>();
  particles.playOnEnable = false;
  splash.AddComponent<PlayOnFloor>();
  splash.SetActive(true);
  Frames(1);
  EXPECT_EQ(particles.IsEmitting(), GetParam().plays);
}

INSTANTIATE_TEST_SUITE_P(Tilts, PlayOnFloorTest,
                         testing::Values(Tilt{0.0f, false}, Tilt{45.0f, false}, Tilt{46.0f, true},
                                         Tilt{90.0f, true}, Tilt{300.0f, true}));

}  // namespace
