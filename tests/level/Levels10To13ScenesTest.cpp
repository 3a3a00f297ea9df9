// Levels 10 to 13 keep the promise each is built around: level 10's goods
// train hides the yard boss for most of its passing and shows him only over
// its flat wagons and once it has gone by, while the lookouts above it stay in
// the clear; level 11's fuel barrel at either end sets off the row, and only
// the chain reaches the guard at its far end; level 12's rider goes round the car park
// on the flatbed truck, shootable while carried, and the truck stops when he
// falls; level 13's cash box is in plain reach with one bullet more than the
// targets need.

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "actors/Enemy.h"
#include "actors/PathFollower.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "shared/SceneConventions.h"
#include "support/GameTest.h"

namespace {

enum class Struck { Target, Mover, Other };

struct Sight {
  bool zooms = false;
  Struck shot = Struck::Other;
  // What the shot meets first, for the failure messages.
  std::string struck;
};

class Levels10To13ScenesTest : public gametest::GameSceneTest {
 protected:
  Level& Start(const std::string& scene) {
    world_.LoadSceneNow(scene);
    Frames(1);
    const std::vector<Level*> levels = world_.FindAll<Level>();
    EXPECT_EQ(levels.size(), 1U);
    level_ = levels.front();
    return *level_;
  }

  Enemy& Target(const std::string& name) {
    std::string path(object_name::kCharacters);
    path += '/';
    path += name;
    return *world_.Find(path)->GetComponent<Enemy>();
  }

  // What the scope's probe and the shot meet on the way from the view's pivot
  // to the centre of the zoom volume under `path`: the thing it belongs to,
  // something that moves on a path, or anything else.
  Sight Look(const std::string& path) {
    const platform::GameObject* owner = world_.Find(path);
    const platform::GameObject* volume = world_.Find(path + "/Zoom volume");
    if (owner == nullptr || volume == nullptr) {
      ADD_FAILURE() << path << " or its zoom volume is missing";
      return {};
    }
    const glm::vec3 from = level_->camHolder->GetTransform().Position();
    const glm::vec3 toward =
        volume->GetTransform().TransformPoint(volume->GetComponent<platform::Collider>()->center) - from;
    platform::PhysicsWorld& physics = platform::PhysicsWorld::Of(world_);
    Sight sight;
    const auto probe = physics.RayCast(from, toward, Level::kRayLength);
    sight.zooms = probe && probe->GetGameObject() == volume;
    const auto shot = physics.RayCast(from, toward, Level::kRayLength, Level::kShotLayers);
    sight.struck = shot ? shot->GetTransform()->Path() : "nothing";
    if (shot && shot->GetTransform()->IsChildOf(owner->GetTransform())) {
      sight.shot = Struck::Target;
    } else if (shot && shot->GetGameObject()->GetComponentInParent<PathFollower>() != nullptr) {
      sight.shot = Struck::Mover;
    }
    return sight;
  }

  // What the level controller does to the prop whose collider a shot struck.
  void Shoot(const std::string& colliderPath) {
    platform::Transform& prop = *world_.Find(colliderPath)->GetTransform().GetParent()->GetParent();
    world_.Destroy(child::kIntactForm.Walk(prop)->GetGameObject());
    child::kBrokenForm.Walk(prop)->GetGameObject().SetActive(true);
  }

  // The game seconds a held scope takes to fire.
  [[nodiscard]] double ShotTimer() const {
    return 2.0 / (level_->zoomSpeed * static_cast<float>(level_->timeMultiplyer));
  }

  // Stretches of consecutive frames that hold, in seconds.
  static std::vector<double> Stretches(const std::vector<bool>& frames) {
    std::vector<double> stretches;
    int run = 0;
    for (std::size_t i = 0; i <= frames.size(); ++i) {
      if (i < frames.size() && frames[i]) {
        ++run;
      } else if (run > 0) {
        stretches.push_back(run * kFrame);
        run = 0;
      }
    }
    return stretches;
  }

  Level* level_ = nullptr;
};

TEST_F(Levels10To13ScenesTest, Level10sTrainHidesTheYardBossButForItsFlatWagonsAndOnceItHasGoneBy) {
  Start("level10");
  const std::string boss = "CharHolder_Parant/Yard boss";
  const std::vector<std::string> lookouts{"CharHolder_Parant/Bridge lookout", "CharHolder_Parant/Signalman"};
  std::vector<bool> hidden;
  std::vector<bool> clear;
  std::vector<std::string> lookoutsBlockedBy(lookouts.size());
  // One round of the line: the train comes out of the shed, passes and goes round again.
  for (double watched = 0.0; watched < 30.0; watched += kFrame) {
    Frames(1);
    const Sight sight = Look(boss);
    hidden.push_back(sight.shot == Struck::Mover);
    clear.push_back(sight.zooms && sight.shot == Struck::Target);
    for (std::size_t i = 0; i < lookouts.size(); ++i) {
      const Sight up = Look(lookouts[i]);
      if (!(up.zooms && up.shot == Struck::Target) && lookoutsBlockedBy[i].empty()) {
        lookoutsBlockedBy[i] = up.struck + " at " + std::to_string(watched) + " s";
      }
    }
  }
  double hiddenFor = 0.0;
  for (const double stretch : Stretches(hidden)) hiddenFor += stretch;
  EXPECT_GT(hiddenFor, 10.0) << "the train hides the boss for most of its passing";

  // Windows over the flat wagons, between the wagons and after the tail.
  int shootable = 0;
  for (const double stretch : Stretches(clear)) shootable += stretch > ShotTimer() ? 1 : 0;
  EXPECT_GE(shootable, 3) << "a held scope must find him in the clear now and then as the train passes";
  for (std::size_t i = 0; i < lookouts.size(); ++i) {
    EXPECT_EQ(lookoutsBlockedBy[i], "") << lookouts[i] << " must stand above the train's reach";
  }
}

// Whichever end of the fuel row is shot, its guard goes first and the chain carries the blast to the other.
struct FuelRowShot {
  const char* barrel;
  const char* nearGuard;
  const char* farGuard;
};

class FuelRowTest : public Levels10To13ScenesTest, public testing::WithParamInterface<FuelRowShot> {};

TEST_P(FuelRowTest, Level11sShotBarrelSetsOffTheRowAndTheChainReachesTheFarGuard) {
  Level& level = Start("level11");
  const FuelRowShot& shot = GetParam();
  Shoot(std::string("Environment/Fuel row/") + shot.barrel + "/Intact/Drum");
  int nearDiedAt = -1;
  int farDiedAt = -1;
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    if (nearDiedAt < 0 && !Target(shot.nearGuard).Alive()) nearDiedAt = frame;
    if (farDiedAt < 0 && !Target(shot.farGuard).Alive()) farDiedAt = frame;
  }
  ASSERT_GE(nearDiedAt, 0) << "the first blast must reach the guard beside it";
  ASSERT_GE(farDiedAt, 0) << "the chain must reach the guard at the far end";
  EXPECT_GT(farDiedAt, nearDiedAt) << "the far guard dies only once the blast has run down the row";
  EXPECT_TRUE(Target("Balcony watch").Alive());
  EXPECT_EQ(level.killCount, 2) << "one bullet, two kills";
  for (const char* barrel : {"Barrel 1", "Barrel 2", "Barrel 3"}) {
    EXPECT_EQ(world_.Find(std::string("Environment/Fuel row/") + barrel + "/Intact"), nullptr)
        << barrel << " did not go off";
  }
}

INSTANTIATE_TEST_SUITE_P(Level11, FuelRowTest,
                         testing::Values(FuelRowShot{"Barrel 1", "Fuel guard", "Ski patrol"},
                                         FuelRowShot{"Barrel 3", "Ski patrol", "Fuel guard"}),
                         [](const testing::TestParamInfo<FuelRowShot>& shot) {
                           return std::string(shot.param.barrel) == "Barrel 1" ? "FromTheNearEnd" : "FromTheFarEnd";
                         });

TEST_F(Levels10To13ScenesTest, Level12sRiderGoesRoundOnTheTruckShootableAsHeRidesAndTheTruckStopsWhenHeFalls) {
  Start("level12");
  const platform::Transform& truck = world_.Find("CharHolder_Parant/Convoy truck")->GetTransform();
  Enemy& rider = Target("Convoy truck/Rider");
  double travelled = 0.0;
  glm::vec3 last = rider.GetTransform().Position();
  std::vector<bool> shootableWhileMoving;
  for (double watched = 0.0; watched < 15.0; watched += kFrame) {
    Frames(1);
    const glm::vec3 now = rider.GetTransform().Position();
    const bool moving = glm::distance(now, last) > 0.01f;
    travelled += glm::distance(now, last);
    last = now;
    const glm::vec3 onBed = truck.InverseTransformPoint(now);
    ASSERT_LT(glm::length(glm::vec2(onBed.x, onBed.z)), 1.5f) << "the rider must stay on the truck's bed";
    const Sight sight = Look("CharHolder_Parant/Convoy truck/Rider");
    shootableWhileMoving.push_back(moving && sight.zooms && sight.shot == Struck::Target);
  }
  EXPECT_GT(travelled, 30.0) << "the truck carries him round the car park";
  double longest = 0.0;
  for (const double stretch : Stretches(shootableWhileMoving)) longest = std::max(longest, stretch);
  EXPECT_GT(longest, 2.0 * ShotTimer()) << "a held scope must be able to follow him as he rides";

  rider.Die();
  Frames(5);
  const glm::vec3 fellAt = truck.Position();
  Seconds(2.0);
  EXPECT_LT(glm::distance(truck.Position(), fellAt), 0.01f) << "the truck stops when its rider falls";
}

TEST_F(Levels10To13ScenesTest, Level13sCashBoxIsInPlainReachWithABulletToSpare) {
  const Level& level = Start("level13");
  EXPECT_EQ(level.ammoCount, static_cast<float>(level.charToKill + 1)) << "exactly one bullet to spare";
  const std::string cashBox = "Environment/Cash box/Intact";
  const Sight sight = Look(cashBox);
  EXPECT_TRUE(sight.zooms) << "the scope zooms on the cash box";
  EXPECT_EQ(sight.shot, Struck::Target) << "a shot through its zoom volume strikes the box";
  const platform::GameObject* safe = world_.Find(cashBox + "/Safe");
  ASSERT_NE(safe, nullptr);
  EXPECT_TRUE(safe->CompareTag(tag::kMoney)) << "the box pays when shot";
}

}  // namespace
