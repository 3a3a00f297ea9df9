// Firing: what the shot's ray struck decides the bullet's flight, the
// bookkeeping done at once, and the bullet time of a final kill.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "actors/Enemy.h"
#include "analytics/JournalReader.h"
#include "level/Level.h"
#include "level/LevelShotTest.h"
#include "level/LevelTestScene.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "support/Finger.h"
#include "support/GameTest.h"
#include "ui/VibzUI.h"

namespace {

using leveltest::Chest;
using leveltest::kFar;
using leveltest::kNear;
using leveltest::kWall;
using nlohmann::json;
using LevelFiringTest = leveltest::ShotTest;

// Separates what changes as the shot is fired (kill, reward, bullet, icon) from what waits for the
// landing (the target's death, its mark, the normal time scale).
TEST_F(LevelFiringTest, ATargetShotCountsTheKillCreditsTheRewardAndSpendsABulletAtOnce) {
  Level& level = StartLevel();
  // Read before the shot, which recolours icon 0; icon 1 must still have this colour afterwards.
  const platform::Color unspent = IconColour(0);
  Shoot(level, Chest(kNear));
  EXPECT_EQ(level.killCount, 1) << "the kill counts as the shot is fired";
  EXPECT_EQ(level.rewardTotal, 10);
  EXPECT_EQ(level.bulletCount, 1);
  EXPECT_EQ(IconColour(0), level.bulletColor);
  EXPECT_EQ(IconColour(1), unspent);
  EXPECT_TRUE(Level::inShoot);
  ASSERT_TRUE(level.bullet);
  EXPECT_EQ(level.currentChar.Get(), &TargetNamed("Near"));
  EXPECT_TRUE(TargetNamed("Near").Alive()) << "the target dies when the bullet lands";
  EXPECT_FALSE(level.lastTarget);
  EXPECT_EQ(HapticsPlayed(), (std::vector{platform::HapticKind::MediumImpact, platform::HapticKind::HeavyImpact}));

  UntilArrival(level);
  EXPECT_FALSE(TargetNamed("Near").Alive());
  EXPECT_TRUE(world_.Find("HUD/Game/Targets/T0/Mark") != nullptr) << "its icon is marked";
  EXPECT_FALSE(Level::inShoot);
  EXPECT_EQ(world_.GetTime().TimeScale(), 1.0f);
  // The landing lets go of the target, so currentChar is set only while a bullet flies at one.
  EXPECT_FALSE(level.currentChar);
}

TEST_F(LevelFiringTest, AFlightLastsTheSameGameTimeHoweverFarTheTargetIs) {
  struct Case {
    const char* name;
    glm::vec3 at;
    // With 1 the first kill is already the final one; with 2 it leaves a target standing.
    int charToKill;
    double gameSeconds;
  };
  // bulletSpeed 0.5: a shot that leaves targets standing flies 1 s, a final one 2 s.
  for (const Case& shot : {Case{"near, not final", kNear, 2, 1.0}, Case{"far, not final", kFar, 2, 1.0},
                           Case{"near, final", kNear, 1, 2.0}, Case{"far, final", kFar, 1, 2.0}}) {
    SCOPED_TRACE(shot.name);
    // Each case starts a level of its own, so no kill or time scale carries over from the case
    // before.
    Level& level = StartLevel({{"bulletSpeed", 0.5}, {"charToKill", shot.charToKill}});
    Shoot(level, Chest(shot.at));
    const Flight flight = UntilArrival(level);
    EXPECT_NEAR(flight.gameSeconds, shot.gameSeconds, 0.02);
    if (shot.charToKill == 2) {
      // One second of game time at scale 0.8 takes 1 / 0.8 = 1.25 real seconds. The final flights
      // are checked in game time only, as their time scale changes on the way.
      EXPECT_NEAR(flight.realSeconds, 1.25, 0.03) << "at the shot's time scale 0.8";
    }
  }
}

// Hitting a civilian ends the level at once: inShoot stays false and no bullet is counted,
// although one is in the air.
TEST_F(LevelFiringTest, ACivilianShotLosesAtOnceAndSpendsNoBullet) {
  Level& level = StartLevel();
  const platform::Color unspent = IconColour(0);
  Shoot(level, Chest({-6.0f, 0.0f, -5.0f}));
  EXPECT_FALSE(level.inGame) << "the finger aims no more";
  EXPECT_FALSE(Level::inShoot);
  EXPECT_EQ(level.bulletCount, 0);
  EXPECT_EQ(IconColour(0), unspent);
  EXPECT_EQ(level.killCount, 0);
  ASSERT_TRUE(level.bullet) << "the bullet still flies to him";
  // Half a second of game time at the shot's 0.8.
  Seconds(0.65);
  EXPECT_TRUE(world_.Find("HUD/Lose") != nullptr) << "the lose screen comes up while the bullet flies";
  // Comparing the two lookups for inequality demands exactly one of the two images, neither both
  // nor none.
  EXPECT_NE(world_.Find("HUD/Lose/Sad1") != nullptr, world_.Find("HUD/Lose/Sad2") != nullptr);
  UntilArrival(level);
  EXPECT_EQ(world_.GetTime().TimeScale(), 1.0f);
}

TEST_F(LevelFiringTest, ASurfaceShotSpendsABulletAndCreditsNothing) {
  Level& level = StartLevel();
  Shoot(level, kWall);
  EXPECT_EQ(level.bulletCount, 1);
  EXPECT_EQ(level.rewardTotal, 0);
  EXPECT_EQ(level.killCount, 0);
  EXPECT_TRUE(Level::inShoot);
  // Checked before the landing: a surface gives no haptic when the shot is fired, and its one
  // medium impact comes when the bullet arrives.
  EXPECT_TRUE(HapticsPlayed().empty()) << "no heavy impact for a miss";
  UntilArrival(level);
  EXPECT_EQ(HapticsPlayed(), std::vector{platform::HapticKind::MediumImpact}) << "the bullet strikes the wall";
  EXPECT_FALSE(Level::inShoot);
}

// The kill is credited once per target. The second shot takes the surface path, spending a bullet
// without a reward or a current target.
TEST_F(LevelFiringTest, AShotIntoATargetAlreadyDeadStrikesItLikeAnySurface) {
  Level& level = StartLevel();
  Shoot(level, Chest(kNear));
  UntilArrival(level);
  Frames(60);
  // The body lies on the ground now; its hit zones went down with it.
  const platform::GameObject& body = *world_.Find("CharHolder_Parant/Near/Body");
  // The collider's centre is local to the body, so it is carried into the world through the body's
  // present transform; the standing chest position would no longer meet it.
  Shoot(level, body.GetTransform().TransformPoint(body.GetComponent<platform::BoxCollider>()->center));
  ASSERT_TRUE(level.hit.GetGameObject() == &body) << "the shot strikes the fallen body";
  EXPECT_EQ(level.killCount, 1) << "no second kill for the same target";
  EXPECT_EQ(level.rewardTotal, 10);
  EXPECT_EQ(level.bulletCount, 2) << "the bullet is spent all the same";
  EXPECT_FALSE(level.currentChar);
}

TEST_F(LevelFiringTest, NothingWithinReachFiresNothing) {
  Level& level = StartLevel();
  // Ten up for one forward is a climb of about 84 degrees, over everything the level holds.
  Face(level, level.camHolder->GetTransform().Position() + glm::vec3(0.0f, 10.0f, 1.0f));
  // A scale other than 1 is set first, so that a reset to normal speed would show in the last
  // check.
  world_.GetTime().SetTimeScale(0.8f);
  level.DoShoot();
  EXPECT_FALSE(Level::inShoot);
  EXPECT_EQ(level.bulletCount, 0);
  EXPECT_EQ(world_.GetTime().TimeScale(), 0.8f);
}

// Covers the three outcomes of a shot: target, surface and civilian. The civilian comes last
// because that shot ends the level, and each earlier bullet must land before the next can be
// fired.
TEST_F(LevelFiringTest, WithVibrationOffNoShotPlaysAHaptic) {
  VibzUI::vibro = false;
  Level& level = StartLevel();
  Shoot(level, Chest(kNear));
  UntilArrival(level);
  Shoot(level, kWall);
  UntilArrival(level);
  Shoot(level, Chest({-6.0f, 0.0f, -5.0f}));
  EXPECT_TRUE(HapticsPlayed().empty());
}

// The second shot follows with no wait for the landing. It must change nothing: a kill or a bullet
// counted for it would make either figure 2.
TEST_F(LevelFiringTest, ASecondShotWaitsForTheBulletInFlight) {
  Level& level = StartLevel();
  Shoot(level, Chest(kNear));
  Shoot(level, Chest(kFar));
  EXPECT_EQ(level.killCount, 1);
  EXPECT_EQ(level.bulletCount, 1);
}

// A finger put down in the intro and held through the level's end hands nothing back: its release skips no intro that
// is over, and the same finger on the last target fires no more.
TEST_F(LevelFiringTest, AFingerHeldFromTheIntroThroughALossFiresNothingMore) {
  constexpr glm::vec2 kCentre{540.0f, 960.0f};
  testsupport::Finger finger;
  world_.SetInputSource(&finger);
  // One bullet against two targets makes the loss certain after the first shot. The last argument
  // leaves the intro running, so the finger goes down before play begins.
  Level& level = StartLevel({{"ammoCount", 1}}, json::array(), false);
  Face(level, Chest(kNear));
  finger.Then([kCentre](platform::Input& input) { input.Press(kCentre); });
  Frames(1);
  level.ActivateUI();  // the intro's closing event
  for (int frame = 0; frame < 600 && level.bulletCount == 0; ++frame) Frames(1);
  ASSERT_EQ(level.bulletCount, 1) << "the held finger fires the level's only bullet";
  UntilArrival(level);
  Seconds(1.0);
  ASSERT_FALSE(level.inGame) << "one of two targets down and no bullet left: the level is lost";

  // The release comes only now, after the loss. Taken for a skip of the intro, it would set inGame
  // again and let the next press aim.
  finger.Then([kCentre](platform::Input& input) { input.Lift(kCentre); });
  Frames(1);
  EXPECT_FALSE(level.inGame) << "the release skips no intro";
  Face(level, Chest(kFar));
  finger.Then([kCentre](platform::Input& input) { input.Press(kCentre); });
  // The finger stays on the living target for four seconds, and the counts below must remain those
  // of the first shot.
  Seconds(4.0);

  EXPECT_EQ(level.bulletCount, 1);
  EXPECT_FALSE(level.bullet);
  EXPECT_EQ(level.killCount, 1);
  EXPECT_EQ(analyticstest::EventCount(world_, "level_finish"), 1) << "one result for the level";
}

// With one kill to make, the first shot is the final one. The holder jumps to the bullet as it is
// fired, stays with it in flight and ends at the hit point.
TEST_F(LevelFiringTest, TheFinalShotRidesTheCameraWithTheBullet) {
  Level& level = StartLevel({{"charToKill", 1}, {"bulletSpeed", 0.5}});
  Shoot(level, Chest(kFar));
  EXPECT_TRUE(Level::fire);
  EXPECT_TRUE(level.lastTarget);
  EXPECT_FALSE(world_.Find("HUD/Game/Cross0")) << "the equipped cross-hair goes";
  EXPECT_FLOAT_EQ(world_.GetTime().TimeScale(), 0.2f) << "twice the slow-motion factor at the shot";
  const platform::Transform& holder = level.camHolder->GetTransform();
  EXPECT_LT(glm::distance(holder.Position(), level.bullet->GetTransform().Position()), 1e-4f);
  // Halfway, the holder rides with the bullet, the camera close behind.
  for (int frame = 0; frame < 2000 && world_.GetTime().GameTime() < 1.0; ++frame) Frames(1);
  EXPECT_LT(glm::distance(holder.Position(), level.bullet->GetTransform().Position()), 0.05f);
  // The camera hangs two units behind the holder in the holder's own space, so it follows the
  // bullet without being moved itself.
  EXPECT_LT(glm::distance(level.cam->GetTransform().LocalPosition(), glm::vec3(0.0f, 0.0f, -2.0f)), 1e-3f);
  UntilArrival(level);
  EXPECT_LT(glm::distance(holder.Position(), level.hitPoint), 0.01f);
  EXPECT_FALSE(TargetNamed("Far").Alive());
}

// The time scale the routines leave after each frame, as runs of one value and
// the real seconds each run lasted.
struct ScaleRun {
  float scale;
  double realSeconds;
};

// Turns the time scale into runs that can be compared with a written table, so a ramp is checked
// for its order of steps and for how long each lasts.
class LevelBulletTimeTest : public LevelFiringTest {
 protected:
  // Steps whole frames and reads the scale after each. A changed value opens a new run, and each
  // frame adds its real length to the current one, so a slow scale does not shorten its run.
  std::vector<ScaleRun> Record(double seconds) {
    std::vector<ScaleRun> runs;
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
      Frames(1);
      const float scale = world_.GetTime().TimeScale();
      if (runs.empty() || runs.back().scale != scale) runs.push_back({scale, 0.0});
      runs.back().realSeconds += kFrame;
    }
    return runs;
  }
  static void ExpectRuns(const std::vector<ScaleRun>& runs, const std::vector<ScaleRun>& expected) {
    // The sizes must match before the loop, which indexes both lists with one counter.
    ASSERT_EQ(runs.size(), expected.size());
    for (std::size_t run = 0; run < runs.size(); ++run) {
      SCOPED_TRACE(run);
      EXPECT_FLOAT_EQ(runs[run].scale, expected[run].scale);
      // The last run goes on until the recording stops.
      if (run + 1 < runs.size()) {
        // Steps fall on frame boundaries, so a run may be off by up to two and a half frames.
        EXPECT_NEAR(runs[run].realSeconds, expected[run].realSeconds, 2.5 * kFrame);
      }
    }
  }
};

TEST_F(LevelBulletTimeTest, TheFinalShotsRampFreezesTheViewForASecondAndSpeedsUpInFourJumps) {
  Level& level = StartLevel();
  level.StartRoutine(level.SlowSpeed());
  ExpectRuns(Record(2.0), {{0.002f, 0.5}, {0.01f, 0.2}, {0.05f, 0.1}, {0.1f, 0.1}, {0.5f, 0.1}, {1.0f, 0.0}});
}

TEST_F(LevelBulletTimeTest, TheFastRampDipsTwiceAfterFourTenthsOfASecond) {
  Level& level = StartLevel({{"timeScale", 0.1}});
  level.StartRoutine(level.FastSpeed());
  // The steps before the return to normal add up to 0.4 + 0.3 + 0.5 = 1.2 real seconds, within the
  // two recorded. The closing 0.0 is not compared.
  ExpectRuns(Record(2.0), {{1.0f, 0.4}, {0.5f, 0.3}, {0.1f, 0.5}, {1.0f, 0.0}});
}

TEST_F(LevelBulletTimeTest, ABlastOrLoadKillsShortRampLastsFourTenthsOfASecondAndMore) {
  Level& level = StartLevel();
  level.StartRoutine(level.SlowSpeedBarre());
  // Unlike the final shot's ramp this one starts at 0.01, and it is back at normal speed after 0.5
  // + 0.1 + 0.1 + 0.1 = 0.8 real seconds.
  ExpectRuns(Record(1.5), {{0.01f, 0.5}, {0.05f, 0.1}, {0.1f, 0.1}, {0.5f, 0.1}, {1.0f, 0.0}});
}

// The landing must not cut the fast ramp short: its dips to 0.5 and 0.1 still come, and only then
// does the scale settle at 1.
TEST_F(LevelBulletTimeTest, AShortFinalFlightLandsAtNormalSpeedAndTheFastRampStillDipsAfterwards) {
  // bulletSpeed 5: the final bullet lands after 0.2 s of game time.
  Level& level = StartLevel({{"charToKill", 1}, {"bulletSpeed", 5.0}, {"timeScale", 0.1}});
  Shoot(level, Chest(kNear));
  const std::vector<ScaleRun> runs = Record(4.0);
  EXPECT_FALSE(level.bullet);
  // Whatever happened before, the fast ramp's last two steps come after the landing.
  ASSERT_GE(runs.size(), 3u);
  EXPECT_FLOAT_EQ(runs[runs.size() - 3].scale, 0.5f);
  EXPECT_FLOAT_EQ(runs[runs.size() - 2].scale, 0.1f);
  EXPECT_FLOAT_EQ(runs.back().scale, 1.0f);
}

}  // namespace
