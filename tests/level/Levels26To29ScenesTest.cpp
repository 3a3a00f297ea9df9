// What levels 26 to 29 are built around, held as the player meets it:
// level 26's magnet wreck falls on both dealers under it and the fuel drums
// carry the fire from the first to the yard boss, neither touching anyone
// else, so that the wreck saves the one bullet the cash box can have; level 27's
// buggy carries its gunman round the green, and the walking golfer crosses the
// line to the green gunman and leaves it again; level 28's five guns turn with
// the scope, the convoy carries its gunners through the barrier, and the driver
// stopped there stands so close to the guard that a careless aim takes him;
// level 29's boats row their gunmen over the water, and the net menders stand
// on either side of the quay gunman without ever covering him.

#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "actors/Citizen.h"
#include "actors/Enemy.h"
#include "actors/KillerRotator.h"
#include "level/Level.h"
#include "level/LevelIdeaSceneTest.h"
#include "level/LineOfFire.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "support/GameTest.h"

namespace {

class Levels26To29ScenesTest : public leveltest::LevelIdeaSceneTest {
 protected:
  [[nodiscard]] int Standing() const {
    int standing = 0;
    for (const Enemy* target : world_.FindAll<Enemy>()) standing += target->Alive() ? 1 : 0;
    return standing;
  }

  // The civilians a blast has reached.
  std::vector<std::string> Charred() {
    std::vector<std::string> charred;
    for (const Citizen* civilian : world_.FindAll<Citizen>()) {
      if (Burnt(civilian->GetTransform())) charred.push_back(civilian->GetGameObject().Name());
    }
    return charred;
  }

  // Watches the target at `path` for `seconds`: how far it travels in the level's own frame, and
  // how long the shot at it lies in the clear.
  struct Ride {
    glm::vec3 low{1e9f};
    glm::vec3 high{-1e9f};
    leveltest::Watched line;
  };
  Ride Follow(const std::string& path, double seconds) {
    const platform::Transform& place = world_.Find("Environment")->GetTransform();
    const platform::Transform& rider = Target(path).GetTransform();
    Ride ride;
    ride.line = Watch(path, seconds, [&] {
      const glm::vec3 at = place.InverseTransformPoint(rider.Position());
      ride.low = glm::min(ride.low, at);
      ride.high = glm::max(ride.high, at);
    });
    return ride;
  }
};

TEST_F(Levels26To29ScenesTest, Level26sWreckFallsOnBothDealersAndNoOneElse) {
  Load("level26");
  Release("Environment/Hanging wreck");
  Seconds(2.0);

  EXPECT_FALSE(Target("Dealer left").Alive());
  EXPECT_FALSE(Target("Dealer right").Alive());
  EXPECT_TRUE(Target("Yard boss").Alive());
  EXPECT_TRUE(Target("Stack lookout").Alive());
  EXPECT_EQ(level_->killCount, 2) << "one bullet, two kills counted";
  EXPECT_EQ(level_->ammoCount, static_cast<float>(level_->charToKill)) << "only the wreck leaves a bullet spare";

  // Half the wreck's diagonal and half a body's width, from the wreck's middle.
  constexpr float kClear = 2.3f;
  const glm::vec3 fell = world_.Find("Environment/Hanging wreck/Load")->GetTransform().Position();
  for (const Citizen* civilian : world_.FindAll<Citizen>()) {
    const glm::vec3 at = civilian->GetTransform().Position();
    EXPECT_GT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(fell.x, fell.z)), kClear)
        << "the wreck falls on " << civilian->GetGameObject().Name();
  }
}

TEST_F(Levels26To29ScenesTest, Level26sFuelDrumsCarryTheFireFromTheFirstToTheYardBoss) {
  Load("level26");
  const glm::vec3 boss = Target("Yard boss").GetTransform().Position();
  const glm::vec3 first = world_.Find("Environment/Fuel drum 1")->GetTransform().Position();
  ASSERT_GT(glm::distance(boss, first), 5.0f) << "the first drum's own blast would reach him without the chain";

  Shoot("Environment/Fuel drum 1/Intact/Drum");
  Seconds(3.0);

  EXPECT_EQ(world_.Find("Environment/Fuel drum 3/Intact"), nullptr) << "the chain stops short of the last drum";
  EXPECT_FALSE(Target("Yard boss").Alive());
  EXPECT_EQ(Standing(), 3) << "the chain reaches a target besides the yard boss";
  EXPECT_TRUE(Charred().empty()) << "the chain reaches " << Charred().front();
}

TEST_F(Levels26To29ScenesTest, Level27sBuggyCarriesItsGunmanRoundTheGreenAndStopsWhereHeFalls) {
  Load("level27");
  const Ride ride = Follow("Buggy/Cart gunman", 40.0);
  EXPECT_GT(ride.high.x - ride.low.x, 12.0f) << "the buggy never goes round the green";
  EXPECT_GT(ride.high.z - ride.low.z, 5.0f) << "the buggy never goes round the green";
  EXPECT_GT(leveltest::Longest(ride.line.clear, kFrame), 2.0 * ShotTimer())
      << "a careful player has time to aim at the riding gunman and let the timer run";

  const platform::Transform& gunman = Target("Buggy/Cart gunman").GetTransform();
  EXPECT_LT(DriftAfterFalling("Buggy/Cart gunman", gunman), 0.01f) << "the buggy drives on with its dead gunman";
}

TEST_F(Levels26To29ScenesTest, Level27sWalkingGolferCrossesTheLineToTheGreenGunmanAndLeavesItAgain) {
  Load("level27");
  EXPECT_LT(NearestCivilian("Green gunman"), 2.0f) << "no golfer stands close beside him";
  EXPECT_LT(NearestCivilian("Veranda gunman"), 2.0f) << "no club member stands close beside him";
  const Ride ride = Follow("Green gunman", 40.0);
  EXPECT_GE(leveltest::Stretches(ride.line.intoCivilian), 2) << "the golfer must cross the line of fire on each pass";
  EXPECT_GT(leveltest::Longest(ride.line.clear, kFrame), 2.0 * ShotTimer())
      << "a careful player has time to aim and let the timer run";
}

TEST_F(Levels26To29ScenesTest, Level28sFiveGunsTurnWithTheScope) {
  Load("level28");
  level_->SkipCamAnim();
  Frames(1);
  EXPECT_EQ(level_->charToKill, 5);
  EXPECT_EQ(level_->ammoCount, 5.0f) << "not a bullet to spare";
  for (const float yaw : {-20.0f, 0.0f, 20.0f}) {
    Turn(yaw, 5.0f);
    const platform::Transform& view = level_->cam->GetTransform();
    const glm::vec3 aim = view.Position() + view.Forward() * 50.0f;
    int following = 0;
    for (Enemy* target : world_.FindAll<Enemy>()) {
      const KillerRotator* grip = target->GetGameObject().GetComponentInChildren<KillerRotator>();
      ASSERT_NE(grip, nullptr) << target->GetTransform().Path() << " carries no gun";
      const glm::vec3 towardAim = glm::normalize(aim - grip->GetTransform().Position());
      if (glm::dot(grip->GetTransform().Forward(), towardAim) > 0.999f) ++following;
    }
    EXPECT_EQ(following, 5) << "with the view turned to " << yaw;
  }
}

TEST_F(Levels26To29ScenesTest, Level28sConvoyCarriesItsGunnersThroughTheBarrierInTheClear) {
  Load("level28");
  const platform::Transform& place = world_.Find("Environment")->GetTransform();
  const float barrier = place.InverseTransformPoint(world_.Find("Environment/Barrier out")->GetTransform().Position()).x;
  for (const std::string gunner : {"Lead jeep/Lead gunner", "Rear jeep/Rear gunner"}) {
    Load("level28");
    const Ride ride = Follow(gunner, 30.0);
    EXPECT_LT(ride.low.x, barrier - 5.0f) << gunner << " never comes up to the barrier";
    EXPECT_GT(ride.high.x, barrier + 5.0f) << gunner << " never goes through the barrier";
    EXPECT_GT(leveltest::Longest(ride.line.clear, kFrame), 2.0 * ShotTimer())
        << "a careful player has time to aim at " << gunner << " and let the timer run";
  }
}

TEST_F(Levels26To29ScenesTest, Level28sStoppedDriverStandsSoCloseToTheGuardThatAnAimBesideHimTakesHim) {
  Load("level28");
  ASSERT_LT(NearestCivilian("Barrier guard"), 1.6f);
  EXPECT_TRUE(InTheClear("Barrier guard")) << "a careful shot at the guard is there";
  const platform::GameObject* struck = ShotBeside("Barrier guard", "Stopped driver");
  ASSERT_NE(struck, nullptr);
  EXPECT_NE(struck->GetComponentInParent<Citizen>(), nullptr)
      << "an aim just off the guard's shoulder strikes " << struck->GetTransform().Path();
}

TEST_F(Levels26To29ScenesTest, Level29sBoatsRowTheirGunmenOverTheWaterInAndOutOfTheClear) {
  for (const std::string gunman : {"Skiff/Skiff gunman", "Dory/Dory gunman"}) {
    Load("level29");
    const Ride ride = Follow(gunman, 30.0);
    EXPECT_GT(glm::distance(ride.low, ride.high), 8.0f) << gunman << "'s boat hardly moves";
    EXPECT_LT(ride.high.y, 1.5f) << gunman << " leaves the water";
    EXPECT_GT(leveltest::Longest(ride.line.clear, kFrame), 2.0 * ShotTimer())
        << "a careful player has time to aim at " << gunman << " and let the timer run";
  }
}

TEST_F(Levels26To29ScenesTest, Level29sNetMendersStandEitherSideOfTheQuayGunmanAndNeverCoverHim) {
  Load("level29");
  for (const std::string mender : {"Net mender left", "Net mender right"}) {
    const float apart =
        glm::distance(Target("Quay gunman").GetTransform().Position(), Character(mender).GetTransform().Position());
    EXPECT_LT(apart, 1.8f) << mender << " stands apart from the gunman";
    const platform::GameObject* struck = ShotBeside("Quay gunman", mender);
    ASSERT_NE(struck, nullptr);
    EXPECT_NE(struck->GetComponentInParent<Citizen>(), nullptr)
        << "an aim just off the gunman's shoulder toward " << mender << " strikes " << struck->GetTransform().Path();
  }
  const Ride ride = Follow("Quay gunman", 20.0);
  EXPECT_EQ(leveltest::Longest(ride.line.clear, kFrame), static_cast<double>(ride.line.clear.size()) * kFrame)
      << "the menders step into the line of fire";
}

}  // namespace
