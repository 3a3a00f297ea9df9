// Watchers: shock or cheer at a death, and the freeze when the level's last
// target is down.

#include <gtest/gtest.h>

#include "actors/ActorTest.h"
#include "actors/AnimShootingStop.h"
#include "level/Level.h"
#include "shared/SceneConventions.h"

namespace {

// One watched character with two watchers, a bystander and a civilian. Members are initialised in
// the order they are declared, so level_ and watched_ must stay above the two Watch() calls, which
// read both.
class AnimShootingStopTest : public actortest::ActorTest {
 protected:
  AnimShootingStop& Watch(platform::GameObject& watcher, bool sitizen) {
    AnimShootingStop& watch = watcher.AddComponent<AnimShootingStop>();
    watch.charAnim = AnimatorOf(watched_);
    watch.level = level_;
    watch.sitizen = sitizen;
    return watch;
  }

  // Plays the death through the animator alone: the level's killCount is untouched, so a test can
  // tell one death from the end of the level.
  void KillWatched() {
    AnimatorOf(watched_).SetTrigger(std::string(animation::kDie));
    Frames(2);
  }

  // No camera rig: the controller stays idle, but its counts are there to read.
  Level& level_ = world_.CreateObject("Level").AddComponent<Level>();
  platform::GameObject& watched_ = MakeCharacter("Watched");
  platform::GameObject& bystander_ = MakeCharacter("Bystander");
  platform::GameObject& civilian_ = MakeCharacter("Civilian");
  AnimShootingStop& bystanderWatch_ = Watch(bystander_, false);
  AnimShootingStop& civilianWatch_ = Watch(civilian_, true);
};

TEST_F(AnimShootingStopTest, WhileTheWatchedLiesDeadABystanderFreezesAndACivilianCheers) {
  Frames(2);
  EXPECT_FALSE(AnimatorOf(bystander_).InPlayback());
  EXPECT_TRUE(AnimatorOf(civilian_).IsInState("Stand"));

  KillWatched();
  EXPECT_TRUE(AnimatorOf(bystander_).InPlayback());
  EXPECT_TRUE(AnimatorOf(civilian_).IsInState(animation::kWin));
  EXPECT_FALSE(AnimatorOf(civilian_).InPlayback());
  EXPECT_FALSE(bystanderWatch_.deathStop || civilianWatch_.deathStop) << "targets remain";
}

TEST_F(AnimShootingStopTest, WhenTheLastTargetDiesEveryWatcherFreezesForGood) {
  // Setting both counts to 2 makes the last target count as down with no death played, so the
  // freeze can only come from the counts.
  level_.charToKill = 2;
  level_.killCount = 2;
  Frames(1);
  for (platform::GameObject* watcher : {&bystander_, &civilian_}) {
    EXPECT_TRUE(AnimatorOf(*watcher).InPlayback()) << watcher->Name();
    EXPECT_TRUE(watcher->GetComponent<AnimShootingStop>()->deathStop) << watcher->Name();
  }

  // Disarmed: a later death draws no cheer, even once the freeze is lifted.
  AnimatorOf(civilian_).StopPlayback();
  KillWatched();
  // Looks at the pending trigger as well as the state, so a cheer that was queued but not yet
  // played would fail too.
  EXPECT_FALSE(AnimatorOf(civilian_).IsTriggerSet("Win"));
  EXPECT_TRUE(AnimatorOf(civilian_).IsInState("Stand"));
}

TEST_F(AnimShootingStopTest, AWatcherOfNoOneOnlyFreezesAtTheEnd) {
  platform::GameObject& loner = MakeCharacter("Loner");
  // Watch() always wires in the watched animator, so it is cleared afterwards, before a frame has
  // run.
  Watch(loner, false).charAnim = nullptr;
  KillWatched();
  // The bystander freezes at this same death; with no charAnim this watcher has nothing to see it
  // by.
  EXPECT_FALSE(AnimatorOf(loner).InPlayback());

  // Copies the target count instead of naming a number, so the test holds whatever charToKill
  // starts at.
  level_.killCount = level_.charToKill;
  Frames(1);
  EXPECT_TRUE(AnimatorOf(loner).InPlayback());
}

TEST_F(AnimShootingStopTest, AWatcherWithoutTheLevelSaysSoAndStaysOut) {
  platform::GameObject& lost = MakeCharacter("Lost");
  AnimShootingStop& watch = Watch(lost, false);
  watch.level = nullptr;
  // The counts now call for a freeze, so deathStop staying false shows that the watcher is out,
  // not that it had nothing to react to.
  level_.killCount = level_.charToKill;
  Frames(2);
  EXPECT_FALSE(watch.Enabled());
  EXPECT_FALSE(watch.deathStop);
  EXPECT_TRUE(log_.Captured("Lost: AnimShootingStop needs \"level\""));
}

}  // namespace
