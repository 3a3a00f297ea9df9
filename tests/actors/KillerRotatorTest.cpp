// An armed character aims at the point 50 units ahead of the level camera,
// wherever the player aims, and rests while a bullet flies.

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "actors/KillerRotator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "shared/LevelShared.h"
#include "support/GameTest.h"
#include "support/LevelStandIn.h"

namespace {

// Compares a gun's forward direction with the point the camera looks at. Start publishes the
// camera through LevelShared and runs the first frame, so a test that wants a level must create it
// before calling Start. Without one the rotator leaves the gun alone.
class KillerRotatorTest : public gametest::GameTest {
 protected:
  KillerRotatorTest() {
    camera_.GetTransform().SetPosition({0.0f, 3.0f, -17.0f});
    gunman_.GetTransform().SetPosition({4.0f, 1.0f, 10.0f});
    // The gun is a child and inherits this half turn, so its aim has to be right in world space
    // and not just in local angles.
    gunman_.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
  }
  void Start() {
    LevelShared::camTranform = camera_;
    Frames(1);
  }
  // Worked out anew from the camera on each call, so it follows any turn made since the last
  // check.
  glm::vec3 AimPoint() {
    const platform::Transform& eye = camera_.GetTransform();
    return eye.Position() + eye.Forward() * KillerRotator::kAimDistance;
  }
  // One minus the cosine of the angle between the gun and its aim: 0 is a perfect aim, and the
  // tolerance of 1e-5 allows about a quarter of a degree.
  float AimError() {
    const platform::Transform& gun = gun_.GetTransform();
    return 1.0f - glm::dot(gun.Forward(), glm::normalize(AimPoint() - gun.Position()));
  }

  platform::GameObject& camera_ = world_.CreateObject("Camera");
  platform::GameObject& gunman_ = world_.CreateObject("Gunman");
  platform::GameObject& gun_ = world_.CreateObject("Gun", &gunman_.GetTransform());
  KillerRotator& rotator_ = gun_.AddComponent<KillerRotator>();
};

TEST_F(KillerRotatorTest, TheGunAimsWhereTheCameraLooksAndFollowsItsTurn) {
  world_.CreateObject("Level").AddComponent<gametest::LevelStandIn>();
  Start();
  EXPECT_NEAR(AimError(), 0.0f, 1e-5f);
  camera_.GetTransform().SetEulerAngles({10.0f, 25.0f, 0.0f});
  Frames(1);
  EXPECT_NEAR(AimError(), 0.0f, 1e-5f) << "the aim point turned with the camera";
}

TEST_F(KillerRotatorTest, WhileABulletFliesTheGunRestsAndThenAimsAgain) {
  world_.CreateObject("Level").AddComponent<gametest::LevelStandIn>();
  Start();
  LevelShared::inShoot = true;
  Frames(1);
  EXPECT_EQ(gun_.GetTransform().LocalEulerAngles(), glm::vec3(0.0f));
  LevelShared::inShoot = false;
  Frames(1);
  EXPECT_NEAR(AimError(), 0.0f, 1e-5f);
}

TEST_F(KillerRotatorTest, OutsideALevelTheGunStaysAtRest) {
  gun_.GetTransform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
  Start();
  // The 30 degrees must survive these frames; a gun resting during a bullet's flight would be set
  // to zero instead.
  Frames(2);
  EXPECT_NEAR(gun_.GetTransform().LocalEulerAngles().y, 30.0f, 1e-4f);
  EXPECT_EQ(camera_.GetTransform().ChildCount(), 0) << "no aim point";
  EXPECT_TRUE(log_.CapturedLines().empty());
}

}  // namespace
