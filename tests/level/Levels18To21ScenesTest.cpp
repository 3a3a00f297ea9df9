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
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "actors/Citizen.h"
#include "actors/Enemy.h"
#include "actors/TriggerAction.h"
#include "level/Level.h"
#include "level/LineOfFire.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "shared/SceneConventions.h"
#include "support/GameTest.h"

namespace {

// The scope fires once its zoom value, growing by `Level::zoomSpeed` a game second, reaches 2.
constexpr float kFireAtZoom = 2.0f;

// How often a watched line of fire was clear, or went into a civilian, frame by frame.
struct Watched {
  std::vector<bool> clear;
  std::vector<bool> intoCivilian;
};

class Levels18To21ScenesTest : public gametest::GameSceneTest {
 protected:
  Level& Load(const std::string& scene) {
    world_.LoadSceneNow(scene);
    Frames(1);
    level_ = world_.FindFirst<Level>();
    return *level_;
  }

  platform::GameObject& Character(const std::string& path) {
    std::string full(object_name::kCharacters);
    full += '/';
    full += path;
    platform::GameObject* found = world_.Find(full);
    if (found == nullptr) ADD_FAILURE() << full << " is missing";
    return *found;
  }

  Enemy& Target(const std::string& path) { return *Character(path).GetComponent<Enemy>(); }

  // What the controller does to the prop whose collider a shot struck.
  void Shoot(const std::string& colliderPath) {
    platform::Transform& prop = *world_.Find(colliderPath)->GetTransform().GetParent()->GetParent();
    world_.Destroy(child::kIntactForm.Walk(prop)->GetGameObject());
    child::kBrokenForm.Walk(prop)->GetGameObject().SetActive(true);
  }

  // Whether a blast has reached the civilian at `path`: his body has turned red.
  bool Burnt(const std::string& path) {
    const platform::Transform& body = *child::kBody.Walk(Character(path).GetTransform());
    const std::shared_ptr<platform::Material> worn =
        body.GetGameObject().GetComponent<platform::MeshRenderer>()->GetMaterial();
    return worn->Name() == material::kBlood;
  }

  // The line of fire to the target at `path`, watched for `seconds` of game time.
  Watched Watch(const std::string& path, double seconds) {
    Watched watched;
    for (double t = 0.0; t < seconds; t += kFrame) {
      Frames(1);
      const leveltest::Sight sight = leveltest::LookAt(world_, *level_, path);
      watched.clear.push_back(sight.zooms && sight.shot == leveltest::Struck::Target);
      watched.intoCivilian.push_back(sight.shot == leveltest::Struck::Civilian);
    }
    return watched;
  }

  [[nodiscard]] double ShotTimer() const { return kFireAtZoom / level_->zoomSpeed; }

  Level* level_ = nullptr;
};

TEST_F(Levels18To21ScenesTest, Level18sTugCarriesItsDriverRoundTheApronAcrossTheCrewsWalksAndStopsWhereHeFalls) {
  Load("level18");
  const platform::Transform& driver = Target("Tug/Driver").GetTransform();
  const platform::Transform& apron = world_.Find("Environment")->GetTransform();
  const std::vector<std::string> crew{"Marshaller", "Ramp agent"};
  float west = apron.InverseTransformPoint(driver.Position()).x;
  float east = west;
  std::vector<float> crewWest(crew.size(), 1e9f);
  std::vector<float> crewEast(crew.size(), -1e9f);
  Watched watched;
  for (double t = 0.0; t < 45.0; t += kFrame) {
    Frames(1);
    const float x = apron.InverseTransformPoint(driver.Position()).x;
    west = std::min(west, x);
    east = std::max(east, x);
    for (std::size_t i = 0; i < crew.size(); ++i) {
      const float walked = apron.InverseTransformPoint(Character(crew[i]).GetTransform().Position()).x;
      crewWest[i] = std::min(crewWest[i], walked);
      crewEast[i] = std::max(crewEast[i], walked);
    }
    const leveltest::Sight sight = leveltest::LookAt(world_, *level_, "Tug/Driver");
    watched.clear.push_back(sight.zooms && sight.shot == leveltest::Struck::Target);
    watched.intoCivilian.push_back(sight.shot == leveltest::Struck::Civilian);
  }
  EXPECT_LT(west, -10.0f) << "the tug never reaches the west end of the stand";
  EXPECT_GT(east, 10.0f) << "the tug never reaches the east end of the stand";
  for (std::size_t i = 0; i < crew.size(); ++i) {
    EXPECT_GT(crewEast[i] - crewWest[i], 8.0f) << crew[i] << " does not walk the strip inside the tug's loop";
  }
  EXPECT_GE(leveltest::Stretches(watched.intoCivilian), 2) << "the ground crew must walk across the driver's line";
  EXPECT_GT(leveltest::Longest(watched.clear, kFrame), 2.0 * ShotTimer())
      << "a careful player has time to aim and let the timer run";

  Target("Tug/Driver").Die();
  Frames(2);
  const glm::vec3 fellAt = driver.Position();
  Seconds(3.0);
  EXPECT_LT(glm::distance(driver.Position(), fellAt), 0.01f) << "the tug drives on with its dead driver";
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

  const leveltest::Sight sight = leveltest::LookAt(world_, *level_, "Valve gunman");
  EXPECT_TRUE(sight.zooms && sight.shot == leveltest::Struck::Target) << "the third gunman must be left a clean shot";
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
  Watched watched;
  for (double t = 0.0; t < 60.0; t += kFrame) {
    Frames(1);
    lowest = std::min(lowest, body.Position().y);
    highest = std::max(highest, body.Position().y);
    leastUpright = std::min(leastUpright, glm::dot(body.Up(), glm::vec3(0.0f, 1.0f, 0.0f)));
    const leveltest::Sight sight = leveltest::LookAt(world_, *level_, rider);
    watched.clear.push_back(sight.zooms && sight.shot == leveltest::Struck::Target);
  }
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
    const Watched watched = Watch(name, 30.0);
    EXPECT_GT(leveltest::Longest(watched.clear, kFrame), 20.0) << name << " is shielded for much of the level";
  }
}

TEST_F(Levels18To21ScenesTest, Level21sRockSkipFallsOnBothGunmenBeneathItAndNoOneElse) {
  Load("level21");
  world_.Find("Environment/Rock skip/Release point")->GetComponent<TriggerAction>()->StartAction();
  Seconds(2.0);

  EXPECT_FALSE(Target("Skip gunman left").Alive());
  EXPECT_FALSE(Target("Skip gunman right").Alive());
  EXPECT_TRUE(Target("Pile runner").Alive());
  EXPECT_EQ(level_->killCount, 2) << "one shot, two kills counted";
  EXPECT_FALSE(level_->Progress().over);
}

TEST_F(Levels18To21ScenesTest, Level21sThirdGunmanIsInTheClearOnlyWhileHeWalksThroughTheGapBetweenThePiles) {
  Load("level21");
  const Watched watched = Watch("Pile runner", 60.0);
  const auto shown = static_cast<double>(std::count(watched.clear.begin(), watched.clear.end(), true));
  std::vector<bool> hidden;
  for (const bool clear : watched.clear) hidden.push_back(!clear);

  EXPECT_GT(leveltest::Longest(watched.clear, kFrame), 2.0 * ShotTimer())
      << "a careful player has time to aim and let the timer run";
  EXPECT_GE(leveltest::Stretches(watched.clear), 2) << "he comes back through the gap";
  EXPECT_LT(shown / static_cast<double>(watched.clear.size()), 0.4) << "he is in the clear for most of the level";
  EXPECT_GT(leveltest::Longest(hidden, kFrame), 10.0) << "the rock piles never hide him for long";
}

}  // namespace
