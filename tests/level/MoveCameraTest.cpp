// The level camera's intro and its backing away at the win.

#include <gtest/gtest.h>

#include "level/Level.h"
#include "level/LevelTestScene.h"
#include "level/MoveCamera.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/GameTest.h"

namespace {

// Checks the level camera in a loaded scene: the end of the intro and the move back at the win.
// The initialiser of camera_ calls Loaded(), which loads the scene and runs a frame, so camera_
// must stay declared before move_ and level_, which are looked up in it.
class MoveCameraTest : public gametest::GameSceneTest {
 protected:
  // The level, loaded and one frame in; members below are taken from it.
  platform::World& Loaded() {
    WriteScene("level1", leveltest::LevelScene());
    world_.LoadSceneNow("level1");
    world_.Frame(kFrame);
    return world_;
  }

  platform::GameObject& camera_ = *Loaded().Find("CamHolder/Camera");
  MoveCamera& move_ = *camera_.GetComponent<MoveCamera>();
  Level& level_ = *world_.FindFirst<Level>();
};

TEST_F(MoveCameraTest, TheIntroEventHandsTheViewToThePlayer) {
  move_.WeaponAnim();
  EXPECT_TRUE(level_.inGame);
}

TEST_F(MoveCameraTest, EndingTheIntroEarlyStopsItsAnimationAndPutsTheCameraAtRest) {
  auto& intro = camera_.AddComponent<platform::Animation>();
  move_.cam = intro;
  // Moved and tilted first, so that the zeros expected below can only come from the reset.
  camera_.GetTransform().SetLocalPosition({0.0f, 2.5f, -8.0f});
  camera_.GetTransform().SetLocalEulerAngles({18.0f, 0.0f, 0.0f});

  move_.MoveCameraStart();
  EXPECT_TRUE(level_.inGame);
  EXPECT_FALSE(intro.Enabled());
  EXPECT_EQ(camera_.GetTransform().LocalPosition(), glm::vec3(0.0f));
  EXPECT_EQ(camera_.GetTransform().LocalEulerAngles(), glm::vec3(0.0f));
}

// At 3 units a second, five seconds would reach -15; the last check shows that the move stops at
// -10.
TEST_F(MoveCameraTest, AtTheWinTheCameraBacksAwayTenUnitsAtThreeAGameSecond) {
  move_.MoveCameraBack();
  Seconds(1.0);
  EXPECT_NEAR(camera_.GetTransform().LocalPosition().z, -3.0f, 0.1f);
  Seconds(4.0);
  EXPECT_NEAR(camera_.GetTransform().LocalPosition().z, -10.0f, 0.06f);
}

}  // namespace
