// Levels 18 to 21 keep the promise each is built around: level 18's baggage
// tug carries its driver round the apron while the ground crew walk across
// his line, and stops where he falls; level 19's near row of drums takes two
// gunmen and leaves the valve worker alone, while the far row takes two and
// burns him; level 20's rider goes round on the big wheel in a gondola that
// hangs level, and the gunmen on the ground stand in a crowd that never
// shields them for long; level 21's rock skip falls on both gunmen beneath it
// and no one else, and the third is in the clear only now and then, while he
// walks through the gap between the rock piles.

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "actors/Citizen.h"
#include "actors/Enemy.h"
#include "level/Level.h"
#include "level/LevelIdeaSceneTest.h"
#include "level/LineOfFire.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/GameTest.h"

namespace {

class Levels18To21ScenesTest : public leveltest::LevelIdeaSceneTest {};

TEST_F(Levels18To21ScenesTest, Level18sTugCarriesItsDriverRoundTheApronAcrossTheCrewsWalksAndStopsWhereHeFalls) {
  Load("level18");
  const platform::Transform& driver = Target("Tug/Driver").GetTransform();
  const platform::Transform& apron = world_.Find("Environment")->GetTransform();
  const std::vector<std::string> crew{"Marshaller", "Ramp agent"};
  float west = apron.InverseTransformPoint(driver.Position()).x;
  float east = west;
  std::vector<float> crewWest(crew.size(), 1e9f);
  std::vector<float> crewEast(crew.size(), -1e9f);
  const leveltest::Watched watched = Watch("Tug/Driver", 45.0, [&] {
    const float x = apron.InverseTransformPoint(driver.Position()).x;
    west = std::min(west, x);
    east = std::max(east, x);
    for (std::size_t i = 0; i < crew.size(); ++i) {
      const float walked = apron.InverseTransformPoint(Character(crew[i]).GetTransform().Position()).x;
      crewWest[i] = std::min(crewWest[i], walked);
      crewEast[i] = std::max(crewEast[i], walked);
    }
  });
  EXPECT_LT(west, -10.0f) << "the tug never reaches the west end of the stand";
  EXPECT_GT(east, 10.0f) << "the tug never reaches the east end of the stand";
  for (std::size_t i = 0; i < crew.size(); ++i) {
    EXPECT_GT(crewEast[i] - crewWest[i], 8.0f) << crew[i] << " does not walk the strip inside the tug's loop";
  }
  EXPECT_GE(leveltest::Stretches(watched.intoCivilian), 2) << "the ground crew must walk across the driver's line";
  EXPECT_GT(leveltest::Longest(watched.clear, kFrame), 2.0 * ShotTimer())
      << "a careful player has time to aim and let the timer run";

  EXPECT_LT(DriftAfterFalling("Tug/Driver", driver), 0.01f) << "the tug drives on with its dead driver";
}

TEST_F(Levels18To21ScenesTest, Level19sNearRowOfDrumsTakesTwoGunmenAndLeavesTheValveWorkerAlone) {
  Load("level19");
  Shoot("Environment/Drum A1/Intact/Drum");
  Seconds(2.0);

  EXPECT_FALSE(Target("Pump guard").Alive());
  EXPECT_FALSE(Target("Rack gunman").Alive());
  EXPECT_TRUE(Target("Valve gunman").Alive());
  EXPECT_FALSE(Burnt("Valve worker")) << "the near row's blasts reach the worker";
  EXPECT_TRUE(world_.Find("Environment/Drum B1/Intact")) << "the near row sets off the far one";
  EXPECT_EQ(level_->killCount, 2);

  EXPECT_TRUE(InTheClear("Valve gunman")) << "the third gunman must be left a clean shot";
}

TEST_F(Levels18To21ScenesTest, Level19sFarRowOfDrumsTakesTwoGunmenAndBurnsTheValveWorker) {
  Load("level19");
  Shoot("Environment/Drum B3/Intact/Drum");
  Seconds(2.0);

  EXPECT_TRUE(Target("Pump guard").Alive());
  EXPECT_FALSE(Target("Rack gunman").Alive());
  EXPECT_FALSE(Target("Valve gunman").Alive());
  EXPECT_TRUE(Burnt("Valve worker")) << "the far row must be the one that reaches the worker";
  EXPECT_TRUE(world_.Find("Environment/Drum A2/Intact")) << "the far row sets off the near one";
}

TEST_F(Levels18To21ScenesTest, Level20sRiderGoesRoundOnTheBigWheelStandingUprightAndInTheClearLongEnough) {
  Load("level20");
  const std::string rider = "Wheel/Gondola 2/Rider";
  const platform::Transform& body = Target(rider).GetTransform();
  float lowest = body.Position().y;
  float highest = lowest;
  float leastUpright = 1.0f;
  const leveltest::Watched watched = Watch(rider, 60.0, [&] {
    lowest = std::min(lowest, body.Position().y);
    highest = std::max(highest, body.Position().y);
    leastUpright = std::min(leastUpright, glm::dot(body.Up(), glm::vec3(0.0f, 1.0f, 0.0f)));
  });
  EXPECT_GT(highest - lowest, 10.0f) << "the wheel never takes the rider up and round";
  EXPECT_GT(leastUpright, 0.99f) << "the gondola tips its rider over";
  EXPECT_GT(leveltest::Longest(watched.clear, kFrame), 2.0 * ShotTimer())
      << "a careful player has time to aim and let the timer run";
}

TEST_F(Levels18To21ScenesTest, Level20sCrowdStandsCloseBesideTheGroundGunmenWithoutShieldingThemForLong) {
  Load("level20");
  for (const std::string name : {"Stand gunman", "Carousel gunman"}) {
    const glm::vec3 at = Target(name).GetTransform().Position();
    int close = 0;
    for (const Citizen* civilian : world_.FindAll<Citizen>()) {
      if (glm::distance(at, civilian->GetTransform().Position()) < 2.0f) ++close;
    }
    EXPECT_GE(close, 2) << name << " has no crowd close beside him";
  }
  for (const std::string name : {"Stand gunman", "Carousel gunman"}) {
    Load("level20");
    const leveltest::Watched watched = Watch(name, 30.0);
    EXPECT_GT(leveltest::Longest(watched.clear, kFrame), 20.0) << name << " is shielded for much of the level";
  }
}

TEST_F(Levels18To21ScenesTest, Level21sRockSkipFallsOnBothGunmenBeneathItAndNoOneElse) {
  Load("level21");
  Release("Environment/Rock skip");
  Seconds(2.0);

  EXPECT_FALSE(Target("Skip gunman left").Alive());
  EXPECT_FALSE(Target("Skip gunman right").Alive());
  EXPECT_TRUE(Target("Pile runner").Alive());
  EXPECT_EQ(level_->killCount, 2) << "one shot, two kills counted";
  EXPECT_FALSE(level_->Progress().over);
}

TEST_F(Levels18To21ScenesTest, Level21sThirdGunmanIsInTheClearOnlyWhileHeWalksThroughTheGapBetweenThePiles) {
  Load("level21");
  const leveltest::Watched watched = Watch("Pile runner", 60.0);
  std::vector<bool> hidden;
  for (const bool clear : watched.clear) hidden.push_back(!clear);

  EXPECT_GT(leveltest::Longest(watched.clear, kFrame), 2.0 * ShotTimer())
      << "a careful player has time to aim and let the timer run";
  EXPECT_GE(leveltest::Stretches(watched.clear), 2) << "he comes back through the gap";
  EXPECT_LT(leveltest::Share(watched.clear), 0.4) << "he is in the clear for most of the level";
  EXPECT_GT(leveltest::Longest(hidden, kFrame), 10.0) << "the rock piles never hide him for long";
}

}  // namespace
