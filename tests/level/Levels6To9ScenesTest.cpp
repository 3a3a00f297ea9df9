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

#include "actors/Citizen.h"
#include "actors/Enemy.h"
#include "actors/TriggerAction.h"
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

// The scope fires once its zoom value, growing by `Level::zoomSpeed` a game second, reaches 2.
constexpr float kFireAtZoom = 2.0f;

// What the scope's probe and the shot meet on the way to a target's zoom volume, frame by frame.
struct Watch {
  std::vector<bool> clear;     // the scope zooms and the shot strikes the target
  std::vector<bool> civilian;  // the scope zooms and the shot strikes a civilian
  std::vector<bool> hiddenBy;  // the shot strikes the named cover first
};

class Levels6To9ScenesTest : public gametest::GameSceneTest {
 protected:
  Level& Load(const std::string& scene) {
    world_.LoadSceneNow(scene);
    Frames(1);
    return *world_.FindFirst<Level>();
  }

  static std::string PathOf(const std::string& name, const char* below = "") {
    std::string path(object_name::kCharacters);
    path += '/';
    path += name;
    path += below;
    return path;
  }

  Enemy& Target(const std::string& name) { return *world_.Find(PathOf(name))->GetComponent<Enemy>(); }

  // One frame's look from the view's pivot at the centre of `name`'s zoom volume.
  void Look(const Level& level, const std::string& name, const std::string& cover, Watch& watch) {
    const platform::GameObject& target = *world_.Find(PathOf(name));
    const platform::GameObject& volume = *world_.Find(PathOf(name, "/Zoom volume"));
    const glm::vec3 from = level.camHolder->GetTransform().Position();
    const glm::vec3 toward =
        volume.GetTransform().TransformPoint(volume.GetComponent<platform::Collider>()->center) - from;
    platform::PhysicsWorld& physics = platform::PhysicsWorld::Of(world_);
    const auto probe = physics.RayCast(from, toward, Level::kRayLength);
    const bool zooms = probe && probe->GetGameObject() == &volume;
    const auto shot = physics.RayCast(from, toward, Level::kRayLength, Level::kShotLayers);
    watch.clear.push_back(zooms && shot && shot->GetTransform()->IsChildOf(target.GetTransform()));
    watch.civilian.push_back(zooms && shot && shot->GetGameObject()->GetComponentInParent<Citizen>() != nullptr);
    const platform::GameObject* hiding = cover.empty() ? nullptr : world_.Find(cover);
    watch.hiddenBy.push_back(hiding != nullptr && shot && shot->GetTransform()->IsChildOf(hiding->GetTransform()));
  }

  // The longest run of frames for which `frames` holds, in seconds.
  static double Longest(const std::vector<bool>& frames) {
    int longest = 0;
    int run = 0;
    for (const bool on : frames) {
      run = on ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    return longest * kFrame;
  }

  // How many separate runs of frames hold.
  static int Runs(const std::vector<bool>& frames) {
    int runs = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) runs += frames[i] && (i == 0 || !frames[i - 1]) ? 1 : 0;
    return runs;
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
    Look(level, "Smoker", "Environment/Stair hut", smoker);
    Look(level, "Tank guard", "", guard);
  }
  EXPECT_GE(Runs(smoker.clear), 3) << "he steps out again on every round";
  EXPECT_GT(Longest(smoker.clear), ShotTimer(level)) << "long enough out for the shot timer to run";
  EXPECT_LT(Share(smoker.clear), 0.4) << "he is out only briefly";
  EXPECT_GT(Longest(smoker.hiddenBy), 2.0 * Longest(smoker.clear)) << "the stair hut hides him far longer";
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
    Look(level, "Umbrella dealer", "", dealer);
    Look(level, "Tower lookout", "", others[0]);
    Look(level, "Surf hand", "", others[1]);
  }
  EXPECT_GE(Runs(dealer.civilian), 4) << "she crosses his line going and coming back, on every round";
  EXPECT_GT(Longest(dealer.civilian), 0.5) << "a scope held on him as she passes fires into her";
  EXPECT_GT(Longest(dealer.clear), 2.0 * ShotTimer(level)) << "a careful player has time between her passes";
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
