// Walkers and vehicles on authored paths: the start delay, the three end
// modes, and the stops when a character dies or cheers or the level is won.

#include "actors/PathFollower.h"

#include <string>

#include <gtest/gtest.h>

#include "level/Level.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/path/BezierPath.h"
#include "support/GameTest.h"

namespace {

using platform::EndOfPathInstruction;

// World units a follower at the default speed covers in one frame.
constexpr float kStep = 5.0f / 60.0f;

class PathFollowerTest : public gametest::GameSceneTest {
 protected:
  // On the default path: three units straight along +z from the origin.
  PathFollower& Follower(EndOfPathInstruction mode, const std::string& name = "Walker") {
    PathFollower& follower = world_.CreateObject(name).AddComponent<PathFollower>();
    follower.pathSource = path_;
    follower.endOfPathInstruction = mode;
    return follower;
  }
  // Gives the follower a character and the level to watch.
  platform::Animator& Armed(PathFollower& follower) {
    auto& animator = world_.CreateObject("Character", &follower.GetTransform()).AddComponent<platform::Animator>();
    animator.SetController("character");
    follower.anim = animator;
    follower.level = level_;
    return animator;
  }
  // Runs frames until the follower's start delay is over; from the next frame on it moves.
  void UntilAllowed(const PathFollower& follower) {
    for (int frame = 0; frame < 600 && !follower.allow; ++frame) world_.Frame(kFrame);
    ASSERT_TRUE(follower.allow);
  }
  static float Z(const PathFollower& follower) { return follower.GetTransform().Position().z; }

  platform::BezierPath& path_ = world_.CreateObject("Route").AddComponent<platform::BezierPath>();
  // Without its camera rig the level does not run, but its counts still read.
  Level& level_ = world_.CreateObject("Level").AddComponent<Level>();
};

struct EndCase {
  EndOfPathInstruction mode;
  float zAfterFourUnits;
  float zAfterFiveUnits;
  int arrivals;
};

class PathEndTest : public PathFollowerTest, public testing::WithParamInterface<EndCase> {};

TEST_P(PathEndTest, PastTheEndTheModeDecidesWhereTheFollowerIs) {
  const EndCase& given = GetParam();
  PathFollower& follower = Follower(given.mode);
  int arrivals = 0;
  follower.OnDistance.Add({}, "Count", [&] { ++arrivals; });
  UntilAllowed(follower);

  Frames(48);  // four units along a path of three
  EXPECT_NEAR(Z(follower), given.zAfterFourUnits, 1e-3f);
  Frames(12);
  EXPECT_NEAR(Z(follower), given.zAfterFiveUnits, 1e-3f);
  EXPECT_EQ(arrivals, given.arrivals);
}

INSTANTIATE_TEST_SUITE_P(Modes, PathEndTest,
                         testing::Values(EndCase{EndOfPathInstruction::Stop, 3.0f, 3.0f, 1},
                                         EndCase{EndOfPathInstruction::Loop, 1.0f, 2.0f, 0},
                                         EndCase{EndOfPathInstruction::Reverse, 2.0f, 1.0f, 0}));

TEST_F(PathFollowerTest, ItWaitsOutItsStartDelayOnGameTimeInPlace) {
  PathFollower& follower = Follower(EndOfPathInstruction::Loop);
  follower.delay = 0.25f;
  follower.GetTransform().SetPosition({7.0f, 0.0f, -4.0f});
  world_.GetTime().SetTimeScale(0.5f);

  Seconds(0.45);
  EXPECT_FALSE(follower.allow);
  EXPECT_EQ(follower.GetTransform().Position(), glm::vec3(7.0f, 0.0f, -4.0f));
  Seconds(0.1);
  EXPECT_TRUE(follower.allow);
  Frames(2);
  EXPECT_NEAR(follower.GetTransform().Position().x, 0.0f, 1e-4f);
  EXPECT_GT(Z(follower), 0.0f);
}

class CharacterStopTest : public PathFollowerTest, public testing::WithParamInterface<const char*> {};

TEST_P(CharacterStopTest, AFollowerStopsForGoodTheFrameItSeesItsCharacterDieOrCheer) {
  PathFollower& follower = Follower(EndOfPathInstruction::Loop);
  platform::Animator& character = Armed(follower);
  UntilAllowed(follower);
  Frames(6);

  character.SetTrigger(GetParam());
  world_.Frame(kFrame);
  ASSERT_TRUE(character.IsInState(GetParam()));
  const float seen = Z(follower);
  Frames(30);
  // The frame that sees the new state still takes its step, then no more.
  EXPECT_NEAR(Z(follower), seen + kStep, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(States, CharacterStopTest, testing::Values("Die", "Win"));

TEST_F(PathFollowerTest, TheLastTargetsDeathStopsEveryArmedFollowerForGood) {
  level_.charToKill = 2;
  PathFollower& first = Follower(EndOfPathInstruction::Loop, "First");
  PathFollower& second = Follower(EndOfPathInstruction::Loop, "Second");
  PathFollower& unarmed = Follower(EndOfPathInstruction::Loop, "Unarmed");
  Armed(first);
  Armed(second);
  unarmed.level = level_;  // no character: it has nothing to stop for
  UntilAllowed(first);
  Frames(3);

  level_.killCount = 2;
  world_.Frame(kFrame);
  EXPECT_TRUE(first.deathStop);
  EXPECT_TRUE(second.deathStop);
  EXPECT_FALSE(unarmed.deathStop);
  const float firstStopped = Z(first);
  const float secondStopped = Z(second);
  const float unarmedThen = Z(unarmed);

  level_.killCount = 1;
  Frames(10);
  EXPECT_EQ(Z(first), firstStopped);
  EXPECT_EQ(Z(second), secondStopped);
  EXPECT_NEAR(Z(unarmed), unarmedThen + 10 * kStep, 1e-3f);
}

TEST_F(PathFollowerTest, AfterTheAuthoredPathChangesItGoesOnFromTheNearestPlace) {
  PathFollower& follower = Follower(EndOfPathInstruction::Loop);
  UntilAllowed(follower);
  Frames(12);
  ASSERT_NEAR(Z(follower), 1.0f, 1e-3f);

  // Six units from z = -2: the follower's place is now three units along.
  path_.SetPoints({{0.0f, 0.0f, -2.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 4.0f}});
  world_.Frame(kFrame);
  EXPECT_NEAR(Z(follower), 1.0f + kStep, 1e-3f);
}

}  // namespace
