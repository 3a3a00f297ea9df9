// A civilian: red but unharmed in an explosion, cheering through the win.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actors/ActorTest.h"
#include "actors/Citizen.h"
#include "level/Level.h"
#include "shared/SceneConventions.h"

namespace {

// Drives a character carrying a Citizen in two ways: by trigger contacts and by the static flag
// Level::winAnim, which is read as frames run. The outcome is read from the body's material slots,
// the animator and the static Level counters.
class CitizenTest : public actortest::ActorTest {
 protected:
  platform::GameObject& walker_ = MakeCharacter("Walker");
  Citizen& citizen_ = walker_.AddComponent<Citizen>();
};

TEST_F(CitizenTest, TheCivilianAddsATriggerVolumeSmallEnoughToStayInsideItsTrunkToItsRoot) {
  const platform::SphereCollider* volume = walker_.GetComponent<platform::SphereCollider>();
  ASSERT_NE(volume, nullptr);
  EXPECT_TRUE(volume->isTrigger);
  EXPECT_LT(volume->radius, 0.2f) << "a trunk is 0.4 deep";
}

TEST_F(CitizenTest, AnExplosionTurnsTheCivilianRedWithoutKillingIt) {
  MakeVolume("Bomb", {0.3f, 0.0f, 0.0f});
  Frames(2);
  EXPECT_EQ(BodySlots(walker_, "red"), std::make_pair(3, 3));
  EXPECT_TRUE(AnimatorOf(walker_).IsInState("Stand"));
  EXPECT_FALSE(AnimatorOf(walker_).IsTriggerSet("Die"));
  EXPECT_EQ(Level::explosionHit + Level::bammHit, 0);
}

TEST_F(CitizenTest, OtherCollidersLeaveTheCivilianAsItIs) {
  for (const std::string tag : {"Trigger", "Char", "Victim", "Untagged"}) {
    // Placed 5 units off and delivered by hand, so the tag alone decides the outcome and not an
    // overlap.
    world_.SendTriggerEntered(walker_, MakeVolume(tag, {5.0f, 0.0f, 0.0f}));
    EXPECT_EQ(BodySlots(walker_, "red").first, 0) << tag;
  }
}

TEST_F(CitizenTest, TheCivilianCheersOnEveryFrameOfTheWinOnly) {
  Frames(1);
  EXPECT_FALSE(AnimatorOf(walker_).IsTriggerSet("Win"));

  Level::winAnim = true;
  Frames(1);
  EXPECT_TRUE(AnimatorOf(walker_).IsInState(animation::kWin));
  for (int frame = 0; frame < 3; ++frame) {
    // Cleared before each frame, so a trigger found set afterwards must come from that very frame.
    AnimatorOf(walker_).ResetTrigger("Win");
    Frames(1);
    EXPECT_TRUE(AnimatorOf(walker_).IsTriggerSet("Win")) << "frame " << frame;
  }

  Level::winAnim = false;
  // The loop above ends with the trigger set; left alone, it would make the last check fail.
  AnimatorOf(walker_).ResetTrigger("Win");
  Frames(1);
  EXPECT_FALSE(AnimatorOf(walker_).IsTriggerSet("Win"));
}

}  // namespace
