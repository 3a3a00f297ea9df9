// Level 4 is built around a civilian in the line of fire: the shopper turns on
// the spot in front of the fruit-stall dealer for longer than the shot timer
// runs, so a scope held on him then fires into her, and she walks on and
// leaves him clear for long enough to take the shot; she comes back on every
// round. Nobody ever stands in front of the lookout or the patrol.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/Level.h"
#include "level/LineOfFire.h"
#include "support/GameTest.h"

namespace {

// The scope fires once its zoom value, growing by `Level::zoomSpeed` a game second, reaches 2.
constexpr float kFireAtZoom = 2.0f;
// Two rounds of the shopper's browse along the stall.
constexpr double kWatchedSeconds = 45.0;

class LevelLineOfFireScenesTest : public gametest::GameSceneTest {
 protected:
  void SetUp() override {
    world_.LoadSceneNow("level4");
    Frames(1);
    const std::vector<Level*> levels = world_.FindAll<Level>();
    ASSERT_EQ(levels.size(), 1U);
    level_ = levels.front();
  }

  leveltest::Sight Look(const std::string& name) { return leveltest::LookAt(world_, *level_, name); }

  Level* level_ = nullptr;
};

TEST_F(LevelLineOfFireScenesTest, Level4sShopperStopsInFrontOfTheDealerLongerThanAShotTakesThenLeavesHimClear) {
  std::vector<bool> intoHer;
  std::vector<bool> clear;
  for (double watched = 0.0; watched < kWatchedSeconds; watched += kFrame) {
    Frames(1);
    const leveltest::Sight sight = Look("Stall dealer");
    intoHer.push_back(sight.zooms && sight.shot == leveltest::Struck::Civilian);
    clear.push_back(sight.zooms && sight.shot == leveltest::Struck::Target);
  }
  const double shotTimer = kFireAtZoom / level_->zoomSpeed;
  EXPECT_GT(leveltest::Longest(intoHer, kFrame), shotTimer)
      << "a scope held on the dealer as she stops there must fire into her";
  EXPECT_GE(leveltest::Stretches(intoHer), 2) << "she comes back in front of him on her next round";
  EXPECT_GT(leveltest::Longest(clear, kFrame), 2.0 * shotTimer)
      << "a careful player has time to aim and let the timer run";
}

TEST_F(LevelLineOfFireScenesTest, Level4sLookoutAndPatrolAreInTheClearThroughout) {
  const std::vector<std::string> targets{"Balcony lookout", "Patrol"};
  std::vector<double> blockedAt(targets.size(), -1.0);
  for (double watched = 0.0; watched < kWatchedSeconds; watched += kFrame) {
    Frames(1);
    for (std::size_t i = 0; i < targets.size(); ++i) {
      const leveltest::Sight sight = Look(targets[i]);
      if (blockedAt[i] < 0.0 && !(sight.zooms && sight.shot == leveltest::Struck::Target)) blockedAt[i] = watched;
    }
  }
  for (std::size_t i = 0; i < targets.size(); ++i) {
    EXPECT_LT(blockedAt[i], 0.0) << targets[i] << " is out of the scope's or the shot's reach " << blockedAt[i]
                                 << " s into the level";
  }
}

}  // namespace
