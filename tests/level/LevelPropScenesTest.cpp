// The shipped levels' props do what their levels are built around: either of
// level 2's fuel barrels takes out both guards beside them, one after the
// other so that each kill is seen on its own, and spares the patrol; level 3's
// crane crate falls on the foreman alone, and lies where no one walks; level
// 5's oil drum takes out the two guards beside it and no one else, and its
// fuel tanker crosses the lines of fire to the forecourt now and then but
// never parks on one.

#include <algorithm>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "actors/Enemy.h"
#include "actors/TriggerAction.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "shared/SceneConventions.h"
#include "support/GameTest.h"

namespace {

class LevelPropScenesTest : public gametest::GameSceneTest {
 protected:
  Enemy& Target(const std::string& name) {
    std::string path(object_name::kCharacters);
    path += '/';
    path += name;
    return *world_.Find(path)->GetComponent<Enemy>();
  }

  // What the level controller does to the prop whose collider a shot struck.
  void Shoot(const std::string& colliderPath) {
    platform::Transform& prop = *world_.Find(colliderPath)->GetTransform().GetParent()->GetParent();
    world_.Destroy(child::kIntactForm.Walk(prop)->GetGameObject());
    child::kBrokenForm.Walk(prop)->GetGameObject().SetActive(true);
  }
};

class FuelStoreTest : public LevelPropScenesTest, public testing::WithParamInterface<std::string> {};

TEST_P(FuelStoreTest, EitherBarrelKillsBothGuardsInTurnAndSparesThePatrol) {
  world_.LoadSceneNow("level2");
  Frames(1);
  Shoot("Environment/Fuel store/" + GetParam() + "/Intact/Drum");

  const std::vector<std::string> guards{"Guard fuel left", "Guard fuel right"};
  std::vector<int> diedInFrame(guards.size(), -1);
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    for (std::size_t i = 0; i < guards.size(); ++i) {
      if (diedInFrame[i] < 0 && !Target(guards[i]).Alive()) diedInFrame[i] = frame;
    }
  }
  ASSERT_GE(diedInFrame[0], 0) << guards[0] << " survived";
  ASSERT_GE(diedInFrame[1], 0) << guards[1] << " survived";
  EXPECT_NE(diedInFrame[0], diedInFrame[1]) << "two deaths in one frame would be seen as one";
  EXPECT_TRUE(Target("Patrol").Alive());
}

INSTANTIATE_TEST_SUITE_P(Level2, FuelStoreTest, testing::Values("Barrel left", "Barrel right"),
                         [](const testing::TestParamInfo<std::string>& barrel) {
                           return barrel.param == "Barrel left" ? "Left" : "Right";
                         });

TEST_F(LevelPropScenesTest, Level3sCraneCrateFallsOnTheForemanAloneAndTheRunnerKeepsClearOfIt) {
  world_.LoadSceneNow("level3");
  Frames(1);
  world_.Find("Environment/Crane load/Release point")->GetComponent<TriggerAction>()->StartAction();
  Seconds(2.0);
  EXPECT_FALSE(Target("Foreman").Alive());
  EXPECT_TRUE(Target("Lookout").Alive());

  // Long enough for the runner to go round its path a few times past the fallen crate.
  Seconds(20.0);
  EXPECT_TRUE(Target("Runner").Alive());
}

TEST_F(LevelPropScenesTest, Level5sOilDrumTakesOutBothGuardsBesideItAndNoOneElse) {
  world_.LoadSceneNow("level5");
  Frames(1);
  Shoot("Environment/Oil drum/Intact/Drum");
  Seconds(1.0);

  EXPECT_FALSE(Target("Drum guard left").Alive());
  EXPECT_FALSE(Target("Drum guard right").Alive());
  EXPECT_TRUE(Target("Patrol").Alive());
  EXPECT_TRUE(Target("Roof lookout").Alive());
  const std::vector<Level*> levels = world_.FindAll<Level>();
  ASSERT_EQ(levels.size(), 1U);
  EXPECT_EQ(levels.front()->killCount, 2) << "one shot, two kills counted";
}

TEST_F(LevelPropScenesTest, Level5sTankerCrossesTheLinesOfFireToTheForecourtButNeverStaysOnOne) {
  world_.LoadSceneNow("level5");
  Frames(1);
  const std::vector<Level*> levels = world_.FindAll<Level>();
  ASSERT_EQ(levels.size(), 1U);
  const glm::vec3 eye = levels.front()->camHolder->GetTransform().Position();
  const platform::Transform& tanker = world_.Find("Environment/Fuel tanker")->GetTransform();

  struct Line {
    std::string zoomVolume;
    int blockedFrames = 0;
    int run = 0;
    int longestRun = 0;
  };
  std::vector<Line> lines{{"CharHolder_Parant/Drum guard left/Zoom volume"},
                          {"CharHolder_Parant/Drum guard right/Zoom volume"},
                          {"CharHolder_Parant/Patrol/Zoom volume"},
                          {"Environment/Oil drum/Intact/Zoom volume"}};
  // A little over one round trip of the road.
  const int frames = static_cast<int>(24.0 / kFrame);
  for (int frame = 0; frame < frames; ++frame) {
    Frames(1);
    for (Line& line : lines) {
      const platform::Transform& volume = world_.Find(line.zoomVolume)->GetTransform();
      const auto shot = platform::PhysicsWorld::Of(world_).RayCast(eye, volume.Position() - eye, Level::kRayLength,
                                                                   Level::kShotLayers);
      const bool blocked = shot && shot->GetTransform()->IsChildOf(tanker);
      line.blockedFrames += blocked ? 1 : 0;
      line.run = blocked ? line.run + 1 : 0;
      line.longestRun = std::max(line.longestRun, line.run);
    }
  }
  for (const Line& line : lines) {
    EXPECT_GT(line.blockedFrames, 0) << "the tanker never passes in front of " << line.zoomVolume;
    EXPECT_LT(line.longestRun * kFrame, 2.0) << "the tanker stays in front of " << line.zoomVolume;
    EXPECT_LT(line.blockedFrames, frames / 4)
        << "the tanker hides " << line.zoomVolume << " a quarter of the time or more";
  }
}

}  // namespace
