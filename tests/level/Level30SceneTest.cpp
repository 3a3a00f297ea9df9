// What the finale on the skyscraper's top asks, held as the player meets it:
// the boss walks from the penthouse, boards the helicopter and is carried up
// and round the tower, in the clear for most of his flight, and the
// helicopter hovers where he falls; the window cradle falls on both
// bodyguards and on none of the guests beside them, who never stand in the
// line to either; the fuel drums on the helipad go off one after another
// and the last takes the refueller, not the boss aboard; the plant guard is
// in the clear only in the gap between the air-conditioning units; and the
// security camera turns with the scope and shields none of the targets it
// comes to rest on.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <glm/common.hpp>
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
#include "platform/physics/Collider.h"
#include "shared/SceneConventions.h"

namespace {

// The middle of the terrace the helicopter circles, in the place's own frame.
constexpr glm::vec2 kTowerMiddle{0.0f, 19.0f};
// Half the window cradle's length and depth, and the room a guest's body takes beside it.
constexpr glm::vec2 kCradleHalf{1.6f, 0.45f};
constexpr float kGuestBody = 0.3f;
// A standing character's root above what he stands on.
constexpr glm::vec3 kStanding{0.0f, 1.12f, 0.0f};

class Level30SceneTest : public leveltest::LevelIdeaSceneTest {
 protected:
  Level& Load() { return LevelIdeaSceneTest::Load("level30"); }

  // Where a point stands in the place's own frame, which the whole level is turned by.
  glm::vec3 InPlace(glm::vec3 world) { return world_.Find("Environment")->GetTransform().InverseTransformPoint(world); }

  // Frame by frame over `seconds` of play, whether each of `paths` is in the
  // clear: the scope zooms on him and the shot goes into him.
  std::vector<std::vector<bool>> WatchClear(const std::vector<std::string>& paths, double seconds) {
    std::vector<std::vector<bool>> clear(paths.size());
    for (double watched = 0.0; watched < seconds; watched += kFrame) {
      Frames(1);
      for (std::size_t i = 0; i < paths.size(); ++i) {
        const leveltest::Sight sight = Look(paths[i]);
        clear[i].push_back(sight.zooms && sight.shot == leveltest::Struck::Target);
      }
    }
    return clear;
  }

  static float Signed(float degrees) { return platform::WrapDegrees(degrees + 180.0f) - 180.0f; }
};

TEST_F(Level30SceneTest, TheHelicopterCarriesTheBossUpAndRoundTheTowerInTheClearForMostOfHisFlight) {
  Load();
  const platform::Transform& boss = Target("Helicopter/Boss").GetTransform();
  const platform::Transform& helicopter = Character("Helicopter").GetTransform();
  const glm::vec3 parked = helicopter.Position();
  const glm::vec3 walkFrom = boss.Position();

  double aboardAt = -1.0;
  double liftedAt = -1.0;
  glm::vec3 seat{0.0f};
  float drift = 0.0f;
  float highest = InPlace(boss.Position()).y;
  float turned = 0.0f;
  float lastBearing = 0.0f;
  std::vector<bool> clearAloft;
  for (double watched = 0.0; watched < 60.0; watched += kFrame) {
    Frames(1);
    const bool moved = glm::distance(helicopter.Position(), parked) > 0.01f;
    if (liftedAt < 0.0 && moved) {
      liftedAt = watched;
      seat = helicopter.InverseTransformPoint(boss.Position());
      EXPECT_LT(glm::length(glm::vec2(seat.x, seat.z)), 0.5f) << "the boss lifts off without having boarded";
    }
    if (aboardAt < 0.0 && glm::distance(boss.Position(), helicopter.TransformPoint(kStanding)) < 0.2f) {
      aboardAt = watched;
    }
    if (liftedAt < 0.0) continue;
    drift = std::max(drift, glm::distance(helicopter.InverseTransformPoint(boss.Position()), seat));
    const glm::vec3 at = InPlace(boss.Position());
    highest = std::max(highest, at.y);
    const float bearing = std::atan2(at.z - kTowerMiddle.y, at.x - kTowerMiddle.x);
    if (watched > liftedAt) turned += std::remainder(bearing - lastBearing, 2.0f * std::numbers::pi_v<float>);
    lastBearing = bearing;
    const leveltest::Sight sight = Look("Helicopter/Boss");
    clearAloft.push_back(at.y > 5.0f && sight.zooms && sight.shot == leveltest::Struck::Target);
  }
  EXPECT_GT(glm::distance(glm::vec2(walkFrom.x, walkFrom.z), glm::vec2(parked.x, parked.z)), 10.0f)
      << "the boss does not walk across the terrace to the helicopter";
  ASSERT_GE(aboardAt, 0.0) << "the boss never reaches the helicopter";
  ASSERT_GE(liftedAt, aboardAt) << "the helicopter leaves before the boss is aboard";
  EXPECT_LT(drift, 0.05f) << "the boss is not carried in the helicopter";
  EXPECT_GT(highest, 7.0f) << "the helicopter never lifts above the terrace";
  EXPECT_GT(std::abs(turned), 3.0f * std::numbers::pi_v<float>) << "the helicopter does not circle the tower";
  EXPECT_GT(leveltest::Share(clearAloft), 0.5)
      << "the boss aloft is out of the scope's or the shot's reach most of the time";
  EXPECT_GT(leveltest::Longest(clearAloft, kFrame), 2.0 * ShotTimer())
      << "a careful player has time to aim at the boss aloft and let the timer run";

  // Shot aloft, he stays where he fell: the helicopter hovers there.
  EXPECT_LT(DriftAfterFalling("Helicopter/Boss", helicopter), 0.01f) << "the helicopter flies on with the dead boss";
}

TEST_F(Level30SceneTest, TheWindowCradleFallsOnBothBodyguardsAndOnNoGuest) {
  Level& level = Load();
  const platform::Transform& cradle = world_.Find("Environment/Window cradle/Load")->GetTransform();
  Release("Environment/Window cradle");
  const std::vector<Citizen*> guests = world_.FindAll<Citizen>();
  float closest = 1e9f;
  for (double watched = 0.0; watched < 3.0; watched += kFrame) {
    Frames(1);
    for (const Citizen* guest : guests) {
      const glm::vec3 local = cradle.InverseTransformPoint(guest->GetTransform().Position());
      const glm::vec2 outside = glm::max(glm::abs(glm::vec2(local.x, local.z)) - kCradleHalf, glm::vec2(0.0f));
      closest = std::min(closest, glm::length(outside));
    }
  }
  EXPECT_FALSE(Target("Bodyguard left").Alive());
  EXPECT_FALSE(Target("Bodyguard right").Alive());
  EXPECT_TRUE(Target("Refueller").Alive());
  EXPECT_TRUE(Target("Plant guard").Alive());
  EXPECT_TRUE(Target("Helicopter/Boss").Alive());
  EXPECT_EQ(level.killCount, 2) << "one cradle, two kills counted";
  EXPECT_GT(closest, kGuestBody) << "the cradle comes down on a guest";
}

TEST_F(Level30SceneTest, TheGuestsStandBesideTheBodyguardsButNeverInTheLineToEither) {
  Load();
  const std::vector<std::string> bodyguards{"Bodyguard left", "Bodyguard right"};
  for (const std::string& name : bodyguards) {
    EXPECT_LT(NearestCivilian(name), 2.0f) << name << " has no guest close beside him";
  }
  const std::vector<std::vector<bool>> clear = WatchClear(bodyguards, 45.0);
  for (std::size_t i = 0; i < bodyguards.size(); ++i) {
    EXPECT_EQ(leveltest::Share(clear[i]), 1.0)
        << bodyguards[i] << " is at times out of the scope's or the shot's reach";
  }
}

TEST_F(Level30SceneTest, TheFuelDrumsGoOffInTurnAndTheLastTakesTheRefuellerButNotTheBossAboard) {
  Load();
  const platform::Transform& boss = Target("Helicopter/Boss").GetTransform();
  const platform::Transform& helicopter = Character("Helicopter").GetTransform();
  // The moment he is aboard and the helicopter still on the pad, the nearest he comes to the drums.
  for (int frame = 0; frame < 60 * 30; ++frame) {
    if (glm::distance(boss.Position(), helicopter.TransformPoint(kStanding)) < 0.2f) break;
    Frames(1);
  }
  Shoot("Environment/Fuel drum 1/Intact/Drum");
  std::vector<double> burstAt(3, -1.0);
  for (double watched = 0.0; watched < 2.0; watched += kFrame) {
    Frames(1);
    for (std::size_t i = 0; i < burstAt.size(); ++i) {
      const platform::GameObject* drum = world_.Find("Environment/Fuel drum " + std::to_string(i + 1));
      if (burstAt[i] < 0.0 && child::kBrokenForm.Walk(drum->GetTransform())->GetGameObject().ActiveSelf()) {
        burstAt[i] = watched;
      }
    }
  }
  for (std::size_t i = 1; i < burstAt.size(); ++i) {
    ASSERT_GE(burstAt[i], 0.0) << "fuel drum " << i + 1 << " never goes off";
    EXPECT_GT(burstAt[i], burstAt[i - 1]) << "fuel drum " << i + 1 << " goes off before the one before it";
  }
  EXPECT_FALSE(Target("Refueller").Alive()) << "the chain does not reach the refueller";
  EXPECT_TRUE(Target("Helicopter/Boss").Alive()) << "the blast takes the boss aboard the helicopter";
  EXPECT_TRUE(Target("Bodyguard left").Alive());
  EXPECT_TRUE(Target("Plant guard").Alive());
  EXPECT_EQ(level_->killCount, 1);
}

TEST_F(Level30SceneTest, ThePlantGuardIsInTheClearOnlyBrieflyInTheGapBetweenTheUnits) {
  Load();
  // Two rounds of the guard's walk behind the plant, and the waiter's past the refueller.
  const std::vector<std::vector<bool>> clear = WatchClear({"Plant guard", "Refueller"}, 60.0);
  const std::vector<bool>& guard = clear[0];
  std::vector<bool> hidden(guard.size());
  std::transform(guard.begin(), guard.end(), hidden.begin(), [](bool inTheClear) { return !inTheClear; });
  EXPECT_GE(leveltest::Stretches(guard), 3) << "he crosses the gap on every leg of his round";
  EXPECT_GT(leveltest::Longest(guard, kFrame), 1.5 * ShotTimer()) << "long enough in the gap for the timer to run";
  EXPECT_LT(leveltest::Share(guard), 0.4) << "he is in the clear only briefly";
  EXPECT_GT(leveltest::Longest(hidden, kFrame), 2.0 * leveltest::Longest(guard, kFrame))
      << "behind the units he is out of reach for far longer";
  EXPECT_GT(leveltest::Longest(clear[1], kFrame), 2.0 * ShotTimer())
      << "the waiter leaves the refueller in the clear long enough for a careful shot";
}

TEST_F(Level30SceneTest, TheSecurityCameraTurnsWithTheScopeAndShieldsNoTargetItRestsOn) {
  Load();
  level_->SkipCamAnim();
  Frames(1);
  const platform::Transform& holder = level_->camHolder->GetTransform();
  const platform::Transform& head = world_.Find("Environment/Security camera/Head")->GetTransform();
  const float tilt = Signed(holder.LocalEulerAngles().x);
  Turn(0.0f, 0.0f);
  const float restYaw = head.EulerAngles().y;

  for (const Enemy* target : world_.FindAll<Enemy>()) {
    const std::string full = target->GetTransform().Path();
    const std::string path = full.substr(object_name::kCharacters.size() + 1);
    const platform::GameObject* volume = world_.Find(full + "/Zoom volume");
    ASSERT_NE(volume, nullptr) << path;
    const glm::vec3 centre = volume->GetTransform().TransformPoint(volume->GetComponent<platform::Collider>()->center);
    const glm::vec3 toward = holder.GetParent()->InverseTransformDirection(centre - holder.Position());
    const float yaw = glm::degrees(std::atan2(toward.x, toward.z));
    const float pitch = glm::degrees(std::atan2(-toward.y, std::hypot(toward.x, toward.z))) - tilt;
    Turn(yaw, pitch);
    EXPECT_NEAR(Signed(head.EulerAngles().y - restYaw), yaw, 0.05f)
        << "the camera does not follow the scope to " << path;
    const leveltest::Sight sight = Look(path);
    EXPECT_TRUE(sight.zooms && sight.shot == leveltest::Struck::Target)
        << "with the scope resting on " << path << " the shot does not go into him";
  }
}

}  // namespace
