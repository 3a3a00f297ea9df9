// The shipped levels' watchers, played as the player sees them: level 5's
// giraffe follows the scope and never stands in a line of fire; level 1's
// markers bob over their targets, whose guns aim where the player aims, and
// the street target's cigarette goes out when he dies.

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "actors/Enemy.h"
#include "level/Level.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "shared/SceneConventions.h"
#include "support/GameTest.h"

namespace {

// Starts the shipped levels 5 and 1 and checks what their watchers do when the view moves. Turn
// writes the view's angles straight into the level, with no finger involved, and runs one frame so
// that whatever follows the scope has reacted before a test reads it. The tests then read world
// transforms, cast the shot's own ray or let frames pass, so they depend on the object paths in
// the scenes.
class LevelActorScenesTest : public gametest::GameSceneTest {
 protected:
  // The view turned to `yaw` and `pitch`, as a finger leaves it.
  void Turn(Level& level, float yaw, float pitch) {
    // Yaw belongs to the holder and pitch to the camera beneath it.
    level.camHolder->GetTransform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    level.cam->GetTransform().SetLocalEulerAngles({pitch, 0.0f, 0.0f});
    // The level's own wanted angles must agree with the transforms, as they do after a drag.
    level.needCamXRotation = yaw;
    level.needCamYRotation = pitch;
    Frames(1);
  }
  std::vector<Enemy*> Targets() { return world_.FindAll<Enemy>(); }
};

TEST_F(LevelActorScenesTest, Level5sGiraffeTurnsItsNeckWithTheScopeAndStandsInNoLineOfFire) {
  Level& level = StartLevel("level5");
  const platform::Transform& giraffe = world_.Find("Environment/Giraffe")->GetTransform();
  const platform::Transform& neck = world_.Find("Environment/Giraffe/Neck")->GetTransform();

  Turn(level, 0.0f, 0.0f);
  // The neck's yaw at rest need not be 0, so only the change counts. From 355 to 5 degrees the
  // difference is -350, which wraps to 10.
  const float restYaw = neck.EulerAngles().y;
  Turn(level, 10.0f, 0.0f);
  EXPECT_NEAR(platform::WrapDegrees(neck.EulerAngles().y - restYaw), 10.0f, 0.05f);

  // The corners of the view's range and the middle yaw at both pitch limits: six poses of the neck
  // in all.
  for (const float yaw : {level.camRotationMin.x, 0.0f, level.camRotationMax.x}) {
    for (const float pitch : {level.camRotationMin.y, level.camRotationMax.y}) {
      Turn(level, yaw, pitch);
      const glm::vec3 eye = level.cam->GetTransform().Position();
      for (const Enemy* target : Targets()) {
        const glm::vec3 aim = target->GetTransform().Position();
        const auto shot =
            platform::PhysicsWorld::Of(world_).RayCast(eye, aim - eye, Level::kRayLength, Level::kShotLayers);
        // A miss would leave no hit to look into below.
        ASSERT_TRUE(shot);
        EXPECT_FALSE(shot->GetTransform()->IsChildOf(giraffe))
            << "the giraffe, its neck turned by " << yaw << " and " << pitch << ", shields "
            << target->GetGameObject().Name();
      }
    }
  }
  for (const platform::Collider* part : world_.Find("Environment/Giraffe")->GetComponentsInChildren<platform::Collider>()) {
    EXPECT_FALSE(part->GetGameObject().CompareTag(tag::kTarget)) << "the giraffe is not a target";
    EXPECT_FALSE(part->GetGameObject().CompareTag(tag::kCivilian)) << "nor a civilian";
  }
}

TEST_F(LevelActorScenesTest, Level1sMarkersBobOverTheirTargetsAndTheirGunsAimWhereThePlayerAims) {
  Level& level = StartLevel("level1");
  Turn(level, 12.0f, 6.0f);
  const platform::Transform& view = level.cam->GetTransform();
  // The guns stand away from the camera, so they must converge on a point ahead of it and not
  // merely run parallel to the view. A dot product within 0.001 of 1 allows about 2.6 degrees of
  // error.
  const glm::vec3 aimPoint = view.Position() + view.Forward() * 50.0f;
  for (const Enemy* target : Targets()) {
    const platform::Transform& gun = *target->GetTransform().Find("Body/ArmR/Gun grip");
    EXPECT_NEAR(glm::dot(gun.Forward(), glm::normalize(aimPoint - gun.Position())), 1.0f, 1e-3f)
        << target->GetGameObject().Name();
  }
  const platform::Transform& marker = *Targets().front()->GetTransform().Find("Target marker");
  // The bounds start crossed over, so that the first frame replaces both.
  float lowest = 10.0f;
  float highest = -10.0f;
  for (int frame = 0; frame < 90; ++frame) {
    Frames(1);
    lowest = std::min(lowest, marker.LocalPosition().y);
    highest = std::max(highest, marker.LocalPosition().y);
  }
  EXPECT_NEAR(highest - lowest, 2.0f / 15.0f, 5e-3f);
}

TEST_F(LevelActorScenesTest, Level1sStreetTargetSmokesUntilHeDies) {
  StartLevel("level1");
  // A handle turns false once its object is destroyed, where a plain pointer would dangle.
  const platform::Handle<platform::GameObject> cigarette = *world_.Find("CharHolder_Parant/Target street/Cigarette");
  Frames(30);
  ASSERT_TRUE(cigarette);
  world_.Find("CharHolder_Parant/Target street")->GetComponent<Enemy>()->Die();
  Frames(3);
  EXPECT_FALSE(cigarette);
}

}  // namespace
