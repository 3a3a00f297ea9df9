// The shipped props: the scope zooms on each and a shot through its zoom
// volume strikes it; a shot barrel sets off the next and kills a target beside
// it; a released crate falls onto the target below.

#include <optional>
#include <string>
#include <string_view>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "actors/Enemy.h"
#include "actors/TriggerAction.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "shared/SceneConventions.h"
#include "support/GameTest.h"

namespace {

// Loads the shipped prefabs into a small scene and lets ray casts, blasts and falling bodies act
// on them. Load wraps a test's objects in a scene with this ground, whose top lies at y = 0, and
// Shoot then swaps a prop's intact form for its broken one. After that the frames do the work, and
// the tests read the outcome from Enemy::Alive, from the static counters in Level and from which
// named objects can still be found.
constexpr std::string_view kGround =
    R"({"name": "Ground", "position": [0, -0.5, 0], "scale": [40, 1, 40], "components": [{"type": "BoxCollider"}]})";

class PropPrefabsTest : public gametest::GameSceneTest {
 protected:
  // The objects are a JSON fragment of one or more entries without the surrounding brackets. It
  // must not be empty, because the comma after the ground is written regardless. One frame runs
  // before the test acts on the scene.
  void Load(const std::string& objects) {
    std::string scene = R"({"objects": [)";
    scene.append(kGround).append(", ").append(objects).append("]}");
    WriteScene("props", scene);
    world_.LoadSceneNow("props");
    Frames(1);
  }

  // What the level controller does to the prop whose collider a shot struck.
  void Shoot(const std::string& colliderPath) {
    // The collider has to sit exactly two levels below the prop: from "Near barrel/Intact/Drum"
    // the first parent is Intact and the second is the barrel itself, where both forms are looked
    // up.
    platform::Transform& prop = *world_.Find(colliderPath)->GetTransform().GetParent()->GetParent();
    world_.Destroy(child::kIntactForm.Walk(prop)->GetGameObject());
    child::kBrokenForm.Walk(prop)->GetGameObject().SetActive(true);
  }

  Enemy& TargetAt(const std::string& path) { return *world_.Find(path)->GetComponent<Enemy>(); }

  // Goes by tag and not by name, so a zero covers the volumes of both barrels.
  int BlastVolumes() {
    int count = 0;
    for (const platform::Collider* collider : world_.FindAll<platform::Collider>()) {
      if (collider->GetGameObject().CompareTag(tag::kBlast)) ++count;
    }
    return count;
  }
};

struct AimCase {
  const char* prefab;
  const char* zoomVolume;
  const char* struckTag;
};

class PropAimTest : public PropPrefabsTest, public testing::WithParamInterface<AimCase> {};

TEST_P(PropAimTest, TheScopeZoomsOnThePropAndTheShotStrikesIt) {
  Load(std::string(R"({"prefab": ")") + GetParam().prefab + R"(", "name": "Prop", "position": [0, 4, 0]})");
  const platform::GameObject& volume = *world_.Find(std::string("Prop/") + GetParam().zoomVolume);
  // From where the level's camera stands, a little off the volume's centre.
  const glm::vec3 eye{0.0f, 3.5f, -17.0f};
  platform::PhysicsWorld& physics = platform::PhysicsWorld::Of(world_);
  // Probe and shot share one ray. Without a layer mask it must stop at the zoom volume; with
  // kShotLayers it must pass through that volume and reach the tagged part behind. The two
  // offsets, about 0.16 units from the centre, show that a slightly loose aim still finds both.
  for (const glm::vec3 offset : {glm::vec3(0.0f), glm::vec3(0.12f, 0.1f, 0.0f), glm::vec3(-0.1f, -0.12f, 0.0f)}) {
    const glm::vec3 direction = glm::normalize(volume.GetTransform().Position() + offset - eye);
    const auto probe = physics.RayCast(eye, direction, Level::kRayLength);
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->GetGameObject(), &volume) << "the scope's probe meets the zoom volume first";
    const auto shot = physics.RayCast(eye, direction, Level::kRayLength, Level::kShotLayers);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetGameObject()->Tag(), GetParam().struckTag) << shot->GetTransform()->Path();
  }
}

// The prefab's name becomes the test's suffix, so it may hold only letters, digits and underscores
// and must not repeat.
INSTANTIATE_TEST_SUITE_P(Shipped, PropAimTest,
                         testing::Values(AimCase{"barrel", "Intact/Zoom volume", "Color"},
                                         AimCase{"hanging_load", "Release point/Zoom volume", "Trigger"},
                                         AimCase{"money_prop", "Intact/Zoom volume", "Money"}),
                         [](const testing::TestParamInfo<AimCase>& aim) { return std::string(aim.param.prefab); });

// The spacing carries this test: the target is 4 units from the near barrel but only 1.5 from the
// far one, which itself stands 2.5 from the near one. The first blast must therefore reach the far
// barrel and fall short of the target.
TEST_F(PropPrefabsTest, AShotBarrelSetsOffTheNextWhoseBlastKillsTheTargetBesideIt) {
  Load(R"({"prefab": "barrel", "name": "Near barrel", "position": [0, 0, 0]},
          {"prefab": "barrel", "name": "Far barrel", "position": [2.5, 0, 0]},
          {"prefab": "target", "name": "Target", "position": [4.0, 1.12, 0]})");
  Shoot("Near barrel/Intact/Drum");
  Frames(3);
  EXPECT_TRUE(TargetAt("Target").Alive()) << "out of the first blast's reach";

  Seconds(0.3);
  EXPECT_EQ(world_.Find("Far barrel/Intact"), nullptr);
  EXPECT_FALSE(TargetAt("Target").Alive());
  EXPECT_EQ(Level::explosionHit, 1);

  Seconds(1.0);
  EXPECT_EQ(BlastVolumes(), 0) << "a blast is over in a moment; whoever walks by later lives";
}

TEST_F(PropPrefabsTest, AReleasedCrateFallsOntoTheTargetBelow) {
  Load(
      R"({"prefab": "hanging_load", "name": "Crane load", "position": [0, 6.2, 0]},
          {"prefab": "target", "name": "Target", "position": [0, 1.12, 0]})");
  // Valid only until the load is released: the release point is destroyed with its component, so
  // the end of the test looks it up by path instead.
  TriggerAction& release = *world_.Find("Crane load/Release point")->GetComponent<TriggerAction>();
  ASSERT_TRUE(release.Enabled()) << "the prefab's hook holds its own crate";
  Seconds(0.5);
  ASSERT_TRUE(TargetAt("Target").Alive()) << "the hanging crate is clear of the target";

  release.StartAction();
  Seconds(1.5);
  EXPECT_FALSE(TargetAt("Target").Alive());
  EXPECT_EQ(Level::bammHit, 1);
  EXPECT_EQ(world_.Find("Crane load/Release point"), nullptr);
}

}  // namespace
