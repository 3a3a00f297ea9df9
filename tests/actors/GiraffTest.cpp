// The giraffe's neck follows the level camera's turn and tilt, and rests
// while a bullet flies.

#include <gtest/gtest.h>

#include "actors/Giraff.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "shared/LevelShared.h"
#include "support/GameTest.h"
#include "support/LevelStandIn.h"

namespace {

// Turns a camera and checks how far the giraffe's neck follows. The constructor runs one frame
// with the camera at tilt 5 and turn 350, and the expected angles in the tests are changes from
// that first pose, added to the animal's own turn of 25. The camera and the flag for a flying
// bullet are static members of LevelShared.
class GiraffTest : public gametest::GameTest {
 protected:
  GiraffTest() {
    LevelShared::camTranform = camera_;
    camera_.GetTransform().SetEulerAngles({5.0f, 350.0f, 0.0f});
    animal_.GetTransform().SetEulerAngles({0.0f, 25.0f, 0.0f});
    neck_.GetTransform().SetLocalPosition({0.85f, 2.5f, 0.0f});
    giraff_.spineBone = neck_;
    giraff_.levelCore = level_;
    // This frame fixes the starting pose, so the camera and the animal must be turned before it.
    Frames(1);
  }
  platform::Transform& Camera() { return camera_.GetTransform(); }
  glm::vec3 Neck() { return neck_.GetTransform().EulerAngles(); }
  // The same turn, whatever the number of whole turns.
  static void ExpectAngles(glm::vec3 actual, glm::vec3 expected) {
    const glm::quat a = platform::QuatFromEuler(actual);
    const glm::quat b = platform::QuatFromEuler(expected);
    // A quaternion and its negative stand for the same rotation, so the sign of the dot product is
    // dropped; 1 means equal.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << actual.x << " " << actual.y << " " << actual.z;
  }

  platform::GameObject& camera_ = world_.CreateObject("Camera");
  gametest::LevelStandIn& level_ = world_.CreateObject("Level").AddComponent<gametest::LevelStandIn>();
  platform::GameObject& animal_ = world_.CreateObject("Giraffe");
  platform::GameObject& neck_ = world_.CreateObject("Neck", &animal_.GetTransform());
  Giraff& giraff_ = animal_.AddComponent<Giraff>();
};

TEST_F(GiraffTest, TheNeckTurnsWithTheCameraAndBendsWithItsTilt) {
  // Turned right by 10 degrees across north, and tilted down by 5.
  Camera().SetEulerAngles({10.0f, 0.0f, 0.0f});
  Frames(1);
  // From 350 to 0 is a turn of 10, not of -350, so the neck faces 25 + 10 = 35. The tilt grew from
  // 5 to 10, and that 5 appears as a bend about z.
  ExpectAngles(Neck(), {0.0f, 35.0f, 5.0f});
}

TEST_F(GiraffTest, WhileABulletFliesTheNeckRestsAndThenFollowsAgain) {
  Camera().SetEulerAngles({5.0f, 0.0f, 0.0f});
  LevelShared::inShoot = true;
  Frames(1);
  // At rest means zero local angles, even though the camera has already turned by 10.
  EXPECT_EQ(neck_.GetTransform().LocalEulerAngles(), glm::vec3(0.0f));
  LevelShared::inShoot = false;
  Frames(1);
  ExpectAngles(Neck(), {0.0f, 35.0f, 0.0f});
}

TEST_F(GiraffTest, WithoutTheLevelTheNeckKeepsItsOwnPose) {
  giraff_.levelCore = nullptr;
  neck_.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -12.0f});
  // With a level this would be a turn of 50 and a tilt of 15, so a neck that still followed would
  // clearly miss its pose.
  Camera().SetEulerAngles({20.0f, 40.0f, 0.0f});
  Frames(2);
  ExpectAngles(neck_.GetTransform().LocalEulerAngles(), {0.0f, 0.0f, -12.0f});
}

TEST_F(GiraffTest, AGiraffeWithoutANeckSaysSo) {
  platform::GameObject& other = world_.CreateObject("Other giraffe");
  Giraff& headless = other.AddComponent<Giraff>();
  // The level is supplied, which leaves the neck bone as the thing the giraffe lacks.
  headless.levelCore = level_;
  Frames(1);
  EXPECT_FALSE(headless.Enabled());
  EXPECT_TRUE(log_.Captured("Other giraffe: Giraff needs \"spineBone\""));
}

}  // namespace
