// The templates the level rig instantiates at a hit, a miss and the win: the
// splats keep the child layout the arrivals rely on and clean up their
// short-lived parts, and the win backdrop is scenery only.

#include <cstddef>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "level/Level.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "shared/SceneConventions.h"
#include "support/GameTest.h"

namespace {

class LevelTemplatesTest : public gametest::GameSceneTest {
 protected:
  // A copy of `prefab` made the way the level makes a splat: at a point on a
  // surface facing along its normal, under the object that was struck.
  // By default the surface is a wall facing the player.
  platform::GameObject& SplatOn(const std::string& prefab, glm::quat facing = glm::quat(glm::vec3(0.0f, 3.1f, 0.0f))) {
    platform::GameObject& splat =
        world_.Instantiate(loader_.PrefabTemplate(world_, prefab), glm::vec3(1.0f, 1.5f, 4.0f), facing);
    splat.GetTransform().SetParent(&struck_.GetTransform(), true);
    return splat;
  }

  platform::GameObject& struck_ = world_.CreateObject("Body");
};

TEST_F(LevelTemplatesTest, TheRigHasBothSplatsForEveryWeaponAndTheBackdrop) {
  platform::GameObject* rig = world_.InstantiatePrefab("level");
  ASSERT_NE(rig, nullptr);
  const Level* level = rig->GetComponent<Level>();
  ASSERT_NE(level, nullptr);

  ASSERT_EQ(level->bloodPointTemplates.size(), level->weapons.size());
  ASSERT_EQ(level->spitPointTemplates.size(), level->weapons.size());
  for (std::size_t weapon = 0; weapon < level->weapons.size(); ++weapon) {
    ASSERT_TRUE(level->bloodPointTemplates[weapon]) << "weapon " << weapon;
    ASSERT_TRUE(level->spitPointTemplates[weapon]) << "weapon " << weapon;
    EXPECT_NE(child::kSplatKeptPart.Walk(level->bloodPointTemplates[weapon]->GetTransform()), nullptr)
        << "weapon " << weapon << ": " << child::kSplatKeptPart.What();
  }
  EXPECT_TRUE(level->environmentMenuPref);
}

TEST_F(LevelTemplatesTest, AHitSplatLeavesItsStainOnTheBodyAndItsBurstsGoAway) {
  platform::GameObject& splat = SplatOn("blood_point");
  platform::Transform& detached = *child::kSplatKeptPart.Walk(splat.GetTransform());
  detached.SetParent(nullptr, true);
  detached.SetLocalScale(glm::vec3(3.0f));
  const platform::Handle<platform::GameObject> burst = &detached.GetGameObject();
  const platform::Handle<platform::GameObject> spray = &splat.GetTransform().GetChild(1).GetGameObject();
  const platform::Handle<platform::GameObject> kept = &splat;

  Frames(2);
  ASSERT_TRUE(burst);
  EXPECT_FALSE(burst->GetComponentsInChildren<platform::ParticleSystem>().front()->Particles().empty())
      << "the detached part bursts where the bullet struck";

  Seconds(2.0);
  EXPECT_FALSE(burst);
  EXPECT_FALSE(spray);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->GetTransform().GetParent(), &struck_.GetTransform());
  EXPECT_EQ(kept->GetTransform().ChildCount(), 1);
  EXPECT_FALSE(kept->GetComponentsInChildren<platform::MeshRenderer>().empty()) << "the stain stays on the body";
}

TEST_F(LevelTemplatesTest, AMissSplatKeepsOnlyTheBulletHole) {
  platform::GameObject& splat = SplatOn("spit_point");
  const platform::Handle<platform::GameObject> kept = &splat;
  const int parts = splat.GetTransform().ChildCount();
  ASSERT_GT(parts, 1);

  Frames(2);
  int bursting = 0;
  for (const platform::ParticleSystem* dust : splat.GetComponentsInChildren<platform::ParticleSystem>()) {
    if (!dust->Particles().empty()) ++bursting;
  }
  EXPECT_EQ(bursting, parts - 2) << "every part but the hole, and the gravel a floor throws up, bursts";

  Seconds(2.0);
  ASSERT_TRUE(kept);
  ASSERT_EQ(kept->GetTransform().ChildCount(), 1);
  EXPECT_TRUE(kept->GetComponentsInChildren<platform::ParticleSystem>().empty());
  EXPECT_FALSE(kept->GetComponentsInChildren<platform::MeshRenderer>().empty()) << "the hole stays";
}

TEST_F(LevelTemplatesTest, AMissOnAFloorAlsoKicksUpGravel) {
  platform::GameObject& splat = SplatOn("spit_point", platform::LookRotation({0.0f, 1.0f, 0.0f}));
  Frames(2);
  const platform::Transform* gravel = splat.GetTransform().Find("Gravel");
  ASSERT_NE(gravel, nullptr);
  EXPECT_FALSE(gravel->GetGameObject().GetComponent<platform::ParticleSystem>()->Particles().empty());
}

TEST_F(LevelTemplatesTest, TheWinBackdropIsSceneryThatPlaysWithoutFaults) {
  platform::GameObject* backdrop = world_.InstantiatePrefab("win_backdrop");
  ASSERT_NE(backdrop, nullptr);
  EXPECT_TRUE(backdrop->GetComponentsInChildren<platform::Collider>(true).empty()) << "nothing to shoot or bump";
  EXPECT_TRUE(backdrop->GetComponentsInChildren<platform::Rigidbody>(true).empty());

  Seconds(3.0);
  EXPECT_TRUE(log_.CapturedLines().empty()) << log_.CapturedLines().front();
  EXPECT_FALSE(backdrop->GetComponentsInChildren<platform::MeshRenderer>().empty());
}

}  // namespace
