// Levels 6 to 9 hold to what each asks of the player: on the rooftop the
// smoker steps out from behind the stair hut only for a moment, again and
// again; at the harbour the crane's crate falls on both talkers and no one
// else; on the beach the stroller walks into the umbrella dealer's line of
// fire on every pass and leaves him clear between; at the savanna camp the
// giraffe and the targets' guns follow the scope, and the giraffe never
// stands in a line of fire.

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "actors/Enemy.h"
#include "actors/TriggerAction.h"
#include "level/Level.h"
#include "level/LineOfFire.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "shared/SceneConventions.h"
#include "support/GameTest.h"

namespace {

// The scope fires once its zoom value, growing by `Level::zoomSpeed` a game second, reaches 2.
constexpr float kFireAtZoom = 2.0f;

using leveltest::Longest;
using leveltest::LookAt;
using leveltest::Stretches;
using leveltest::Struck;

// Frame by frame, whether the scope zooms on a target with its shot striking
// the target, striking a civilian, or whether the scope cannot zoom on it at all.
struct Watch {
  std::vector<bool> clear;
  std::vector<bool> civilian;
  std::vector<bool> hidden;

  void Add(const leveltest::Sight& sight) {
    clear.push_back(sight.zooms && sight.shot == Struck::Target);
    civilian.push_back(sight.zooms && sight.shot == Struck::Civilian);
    hidden.push_back(!sight.zooms && sight.shot != Struck::Target);
  }
};

class Levels6To9ScenesTest : public gametest::GameSceneTest {
 protected:
  Level& Load(const std::string& scene) {
    world_.LoadSceneNow(scene);
    Frames(1);
    return *world_.FindFirst<Level>();
  }

  Enemy& Target(const std::string& name) {
    std::string path(object_name::kCharacters);
    path += '/';
    path += name;
    return *world_.Find(path)->GetComponent<Enemy>();
  }

  static double Share(const std::vector<bool>& frames) {
    return static_cast<double>(std::count(frames.begin(), frames.end(), true)) / static_cast<double>(frames.size());
  }

  static double ShotTimer(const Level& level) { return kFireAtZoom / level.zoomSpeed; }
};

TEST_F(Levels6To9ScenesTest, Level6sSmokerIsInTheClearOnlyForMomentsBetweenSpellsBehindTheStairHut) {
  Level& level = Load("level6");
  Watch smoker;
  Watch guard;
  // Three rounds of the smoker's walk out and back.
  for (double watched = 0.0; watched < 40.0; watched += kFrame) {
    Frames(1);
    smoker.Add(LookAt(world_, level, "Smoker"));
    guard.Add(LookAt(world_, level, "Tank guard"));
  }
  EXPECT_GE(Stretches(smoker.clear), 3) << "he steps out again on every round";
  EXPECT_GT(Longest(smoker.clear, kFrame), ShotTimer(level)) << "long enough out for the shot timer to run";
  EXPECT_LT(Share(smoker.clear), 0.4) << "he is out only briefly";
  EXPECT_GT(Longest(smoker.hidden, kFrame), 2.0 * Longest(smoker.clear, kFrame))
      << "behind the stair hut the scope cannot find him for far longer";
  EXPECT_EQ(Share(guard.clear), 1.0) << "the tank guard is always in the clear";
}

TEST_F(Levels6To9ScenesTest, Level7sCraneCrateFallsOnBothTalkersAndNoOneElse) {
  Level& level = Load("level7");
  world_.Find("Environment/Crane load/Release point")->GetComponent<TriggerAction>()->StartAction();
  Seconds(2.0);
  EXPECT_FALSE(Target("Dock boss").Alive());
  EXPECT_FALSE(Target("Dock hand").Alive());
  EXPECT_TRUE(Target("Container lookout").Alive());
  EXPECT_EQ(level.killCount, 2) << "one crate, two kills counted";
  EXPECT_FALSE(level.Progress().over) << "the fisherman is spared and the lookout is left";
}

TEST_F(Levels6To9ScenesTest, Level8sStrollerWalksIntoTheDealersLineOnEveryPassAndLeavesHimClearBetween) {
  Level& level = Load("level8");
  Watch dealer;
  std::vector<Watch> others(2);
  // Two rounds of the stroller's walk along the water.
  for (double watched = 0.0; watched < 50.0; watched += kFrame) {
    Frames(1);
    dealer.Add(LookAt(world_, level, "Umbrella dealer"));
    others[0].Add(LookAt(world_, level, "Tower lookout"));
    others[1].Add(LookAt(world_, level, "Surf hand"));
  }
  EXPECT_GE(Stretches(dealer.civilian), 4) << "she crosses his line going and coming back, on every round";
  EXPECT_GT(Longest(dealer.civilian, kFrame), 0.5) << "a scope held on him as she passes fires into her";
  EXPECT_GT(Longest(dealer.clear, kFrame), 2.0 * ShotTimer(level)) << "a careful player has time between her passes";
  EXPECT_EQ(Share(others[0].clear), 1.0) << "nobody walks in front of the tower lookout";
  EXPECT_EQ(Share(others[1].clear), 1.0) << "nor in front of the surf hand";
}

TEST_F(Levels6To9ScenesTest, Level9sGiraffeAndGunsFollowTheScopeAndTheGiraffeShieldsNoOne) {
  Level& level = StartLevel("level9");
  const platform::Transform& giraffe = world_.Find("Environment/Giraffe")->GetTransform();
  const platform::Transform& neck = world_.Find("Environment/Giraffe/Neck")->GetTransform();
  const auto turn = [&](float yaw, float pitch) {
    level.camHolder->GetTransform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    level.cam->GetTransform().SetLocalEulerAngles({pitch, 0.0f, 0.0f});
    level.needCamXRotation = yaw;
    level.needCamYRotation = pitch;
    Frames(1);
  };
  turn(0.0f, 0.0f);
  const float restYaw = neck.EulerAngles().y;
  for (const float yaw : {level.camRotationMin.x, -12.0f, 0.0f, 15.0f, level.camRotationMax.x}) {
    for (const float pitch : {level.camRotationMin.y, 4.0f, level.camRotationMax.y}) {
      turn(yaw, pitch);
      EXPECT_NEAR(platform::WrapDegrees(neck.EulerAngles().y - restYaw + 180.0f) - 180.0f, yaw, 0.05f)
          << "the neck turns with the scope";
      const platform::Transform& view = level.cam->GetTransform();
      const glm::vec3 aimPoint = view.Position() + view.Forward() * 50.0f;
      const glm::vec3 eye = view.Position();
      for (const Enemy* target : world_.FindAll<Enemy>()) {
        const std::string name = target->GetGameObject().Name();
        const platform::Transform& gun = *target->GetTransform().Find("Body/ArmR/Gun grip");
        EXPECT_NEAR(glm::dot(gun.Forward(), glm::normalize(aimPoint - gun.Position())), 1.0f, 1e-3f)
            << name << "'s gun aims where the player aims";
        const glm::vec3 at = target->GetTransform().Position();
        const auto shot =
            platform::PhysicsWorld::Of(world_).RayCast(eye, at - eye, Level::kRayLength, Level::kShotLayers);
        ASSERT_TRUE(shot);
        EXPECT_FALSE(shot->GetTransform()->IsChildOf(giraffe))
            << "the giraffe, its neck turned by " << yaw << " and " << pitch << ", shields " << name;
      }
    }
  }
}

}  // namespace
