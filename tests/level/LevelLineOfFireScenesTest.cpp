// Level 4 is built around a civilian in the line of fire: the shopper turns on
// the spot in front of the fruit-stall dealer for longer than the shot timer
// runs, so a scope held on him then fires into her, and she walks on and
// leaves him clear for long enough to take the shot; she comes back on every
// round. Nobody ever stands in front of the lookout or the patrol.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actors/Citizen.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/GameTest.h"

namespace {

// The scope fires once its zoom value, growing by `Level::zoomSpeed` a game second, reaches 2.
constexpr float kFireAtZoom = 2.0f;
// Two rounds of the shopper's browse along the stall.
constexpr double kWatchedSeconds = 45.0;

enum class Struck { Target, Civilian, Other };

struct Sight {
  bool zooms = false;
  Struck shot = Struck::Other;
};

class LevelLineOfFireScenesTest : public gametest::GameSceneTest {
 protected:
  void SetUp() override {
    world_.LoadSceneNow("level4");
    Frames(1);
    const std::vector<Level*> levels = world_.FindAll<Level>();
    ASSERT_EQ(levels.size(), 1U);
    level_ = levels.front();
  }

  // What the scope's probe and the shot meet on the way from the view's pivot
  // to the centre of the named target's zoom volume.
  Sight Look(const std::string& name) {
    const platform::GameObject* target = world_.Find("CharHolder_Parant/" + name);
    const platform::GameObject* volume = world_.Find("CharHolder_Parant/" + name + "/Zoom volume");
    if (target == nullptr || volume == nullptr) {
      ADD_FAILURE() << name << " or its zoom volume is missing";
      return {};
    }
    const auto* sphere = volume->GetComponent<platform::Collider>();
    const glm::vec3 from = level_->camHolder->GetTransform().Position();
    const glm::vec3 toward = volume->GetTransform().TransformPoint(sphere->center) - from;
    platform::PhysicsWorld& physics = platform::PhysicsWorld::Of(world_);

    Sight sight;
    const auto probe = physics.RayCast(from, toward, Level::kRayLength);
    sight.zooms = probe && probe->GetGameObject() == volume;
    const auto shot = physics.RayCast(from, toward, Level::kRayLength, Level::kShotLayers);
    if (shot && shot->GetTransform()->IsChildOf(target->GetTransform())) {
      sight.shot = Struck::Target;
    } else if (shot && shot->GetGameObject()->GetComponentInParent<Citizen>() != nullptr) {
      sight.shot = Struck::Civilian;
    }
    return sight;
  }

  // The longest stretch of consecutive frames for which `frames` holds, in seconds.
  static double Longest(const std::vector<bool>& frames) {
    int longest = 0;
    int current = 0;
    for (const bool on : frames) {
      current = on ? current + 1 : 0;
      longest = std::max(longest, current);
    }
    return longest * kFrame;
  }

  // How many separate stretches of frames hold.
  static int Stretches(const std::vector<bool>& frames) {
    int count = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      if (frames[i] && (i == 0 || !frames[i - 1])) ++count;
    }
    return count;
  }

  Level* level_ = nullptr;
};

TEST_F(LevelLineOfFireScenesTest, Level4sShopperStopsInFrontOfTheDealerLongerThanAShotTakesThenLeavesHimClear) {
  std::vector<bool> intoHer;
  std::vector<bool> clear;
  for (double watched = 0.0; watched < kWatchedSeconds; watched += kFrame) {
    Frames(1);
    const Sight sight = Look("Stall dealer");
    intoHer.push_back(sight.zooms && sight.shot == Struck::Civilian);
    clear.push_back(sight.zooms && sight.shot == Struck::Target);
  }
  const double shotTimer = kFireAtZoom / level_->zoomSpeed;
  EXPECT_GT(Longest(intoHer), shotTimer) << "a scope held on the dealer as she stops there must fire into her";
  EXPECT_GE(Stretches(intoHer), 2) << "she comes back in front of him on her next round";
  EXPECT_GT(Longest(clear), 2.0 * shotTimer) << "a careful player has time to aim and let the timer run";
}

TEST_F(LevelLineOfFireScenesTest, Level4sLookoutAndPatrolAreInTheClearThroughout) {
  const std::vector<std::string> targets{"Balcony lookout", "Patrol"};
  std::vector<double> blockedAt(targets.size(), -1.0);
  for (double watched = 0.0; watched < kWatchedSeconds; watched += kFrame) {
    Frames(1);
    for (std::size_t i = 0; i < targets.size(); ++i) {
      const Sight sight = Look(targets[i]);
      if (blockedAt[i] < 0.0 && !(sight.zooms && sight.shot == Struck::Target)) blockedAt[i] = watched;
    }
  }
  for (std::size_t i = 0; i < targets.size(); ++i) {
    EXPECT_LT(blockedAt[i], 0.0) << targets[i] << " is out of the scope's or the shot's reach " << blockedAt[i]
                                 << " s into the level";
  }
}

}  // namespace
