// What the four hardest levels are built around, held as the player meets it:
// level 14's fuel drum takes both scaffold guards and cuts the brick pallet
// down on the banksman, while the pallet dropped first takes him alone;
// level 15's steward stops in front of the goalmouth gunman for longer than
// a shot takes, then leaves him clear, while the fans stand close beside the
// other two and never in their way; level 16's lorry carries its gunman
// across the bridge between pickups whose riders cross his line now and then,
// and stops where he falls; level 17's security camera turns with the scope
// and never shields anyone, and its shopper stands close enough to the stall
// gunman that a careless aim takes her.

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "actors/Citizen.h"
#include "actors/Enemy.h"
#include "level/Level.h"
#include "level/LevelIdeaSceneTest.h"
#include "level/LineOfFire.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "shared/SceneConventions.h"
#include "support/GameTest.h"

namespace {

class Levels14To17ScenesTest : public leveltest::LevelIdeaSceneTest {};

TEST_F(Levels14To17ScenesTest, Level14sFuelDrumTakesBothDeckGuardsAndCutsThePalletDownOnTheBanksman) {
  Load("level14");
  const platform::Handle<platform::GameObject> release = *world_.Find("Environment/Brick pallet/Release point");
  Shoot("Environment/Fuel drum/Intact/Drum");
  Seconds(2.0);

  EXPECT_FALSE(Target("Deck guard left").Alive());
  EXPECT_FALSE(Target("Deck guard right").Alive());
  EXPECT_FALSE(Target("Banksman").Alive());
  EXPECT_FALSE(release) << "the blast leaves the pallet hanging";
  EXPECT_TRUE(Target("Mixer hand").Alive());
  EXPECT_EQ(level_->killCount, 3) << "one shot, three kills counted";
}

TEST_F(Levels14To17ScenesTest, Level14sPalletDroppedFirstTakesOnlyTheBanksman) {
  Load("level14");
  Release("Environment/Brick pallet");
  Seconds(2.0);

  EXPECT_FALSE(Target("Banksman").Alive());
  EXPECT_TRUE(Target("Deck guard left").Alive());
  EXPECT_TRUE(Target("Deck guard right").Alive());
  EXPECT_TRUE(Target("Mixer hand").Alive());
  EXPECT_EQ(level_->killCount, 1);
}

TEST_F(Levels14To17ScenesTest, Level15sStewardStopsInFrontOfTheGoalmouthGunmanLongerThanAShotTakesThenLeavesHimClear) {
  Load("level15");
  std::vector<bool> intoHim;
  std::vector<bool> clear;
  for (double watched = 0.0; watched < 60.0; watched += kFrame) {
    Frames(1);
    const leveltest::Sight sight = Look("Goalmouth gunman");
    intoHim.push_back(sight.zooms && sight.shot == leveltest::Struck::Civilian);
    clear.push_back(sight.zooms && sight.shot == leveltest::Struck::Target);
  }
  EXPECT_GT(leveltest::Longest(intoHim, kFrame), ShotTimer())
      << "a scope held on the gunman as the steward stops must fire into him";
  EXPECT_GE(leveltest::Stretches(intoHim), 2) << "he comes back in front on his next round";
  EXPECT_GT(leveltest::Longest(clear, kFrame), 2.0 * ShotTimer())
      << "a careful player has time to aim and let the timer run";
}

TEST_F(Levels14To17ScenesTest, Level15sFansStandCloseBesideTheOtherGunmenButNeverInTheirWay) {
  Load("level15");
  const std::vector<std::string> targets{"Stand spotter", "Touchline gunman"};
  for (const std::string& name : targets) {
    EXPECT_LT(NearestCivilian(name), 2.0f) << name << " has no civilian close beside him";
  }
  std::vector<double> blockedAt(targets.size(), -1.0);
  for (double watched = 0.0; watched < 45.0; watched += kFrame) {
    Frames(1);
    for (std::size_t i = 0; i < targets.size(); ++i) {
      if (blockedAt[i] < 0.0 && !InTheClear(targets[i])) blockedAt[i] = watched;
    }
  }
  for (std::size_t i = 0; i < targets.size(); ++i) {
    EXPECT_LT(blockedAt[i], 0.0) << targets[i] << " is out of the scope's or the shot's reach " << blockedAt[i]
                                 << " s into the level";
  }
}

TEST_F(Levels14To17ScenesTest, Level16sLorryCarriesItsGunmanAcrossTheBridgeBetweenThePickupsAndStopsWhereHeFalls) {
  Load("level16");
  const platform::Transform& gunman = Target("Lorry/Gunman").GetTransform();
  const platform::Transform& bridge = world_.Find("Environment")->GetTransform();
  const float startX = bridge.InverseTransformPoint(gunman.Position()).x;
  float west = startX;
  float east = startX;
  const leveltest::Watched watched = Watch("Lorry/Gunman", 45.0, [&] {
    const float x = bridge.InverseTransformPoint(gunman.Position()).x;
    west = std::min(west, x);
    east = std::max(east, x);
  });
  EXPECT_LT(west, -15.0f) << "the lorry never reaches the bridge's west side";
  EXPECT_GT(east, 15.0f) << "the lorry never reaches the bridge's east side";
  EXPECT_GE(leveltest::Stretches(watched.intoCivilian), 2)
      << "the pickups' riders must cross the line of fire to the gunman";
  EXPECT_GT(leveltest::Longest(watched.clear, kFrame), 2.0 * ShotTimer())
      << "a careful player has time to aim and let the timer run";

  EXPECT_LT(DriftAfterFalling("Lorry/Gunman", gunman), 0.01f) << "the lorry drives on with its dead gunman";
}

TEST_F(Levels14To17ScenesTest, Level17sSecurityCameraTurnsWithTheScopeAndShieldsNoOne) {
  Load("level17");
  level_->SkipCamAnim();
  Frames(1);
  const platform::Transform& watcher = world_.Find("Environment/Security camera")->GetTransform();
  const platform::Transform& head = world_.Find("Environment/Security camera/Head")->GetTransform();

  Turn(0.0f, 0.0f);
  const float restYaw = head.EulerAngles().y;
  Turn(10.0f, 0.0f);
  EXPECT_NEAR(platform::WrapDegrees(head.EulerAngles().y - restYaw), 10.0f, 0.05f);

  for (const float yaw : {level_->camRotationMin.x, 0.0f, level_->camRotationMax.x}) {
    for (const float pitch : {level_->camRotationMin.y, level_->camRotationMax.y}) {
      Turn(yaw, pitch);
      const glm::vec3 eye = level_->cam->GetTransform().Position();
      for (const Enemy* target : world_.FindAll<Enemy>()) {
        const glm::vec3 aim = target->GetTransform().Position();
        const auto shot =
            platform::PhysicsWorld::Of(world_).RayCast(eye, aim - eye, Level::kRayLength, Level::kShotLayers);
        ASSERT_TRUE(shot);
        EXPECT_FALSE(shot->GetTransform()->IsChildOf(watcher))
            << "the camera, turned by " << yaw << " and " << pitch << ", shields " << target->GetGameObject().Name();
      }
    }
  }
}

TEST_F(Levels14To17ScenesTest, Level17sShopperStandsSoCloseToTheStallGunmanThatAnAimBesideHimTakesHer) {
  Load("level17");
  const glm::vec3 gunman = Target("Stall gunman").GetTransform().Position();
  const glm::vec3 shopper = Character("Shopper").GetTransform().Position();
  ASSERT_LT(glm::distance(gunman, shopper), 1.5f);

  const platform::GameObject* struck = ShotBeside("Stall gunman", "Shopper");
  ASSERT_NE(struck, nullptr);
  EXPECT_NE(struck->GetComponentInParent<Citizen>(), nullptr)
      << "an aim just off the gunman's shoulder strikes " << struck->GetTransform().Path();
}

}  // namespace
