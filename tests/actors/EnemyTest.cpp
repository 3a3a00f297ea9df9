// A target's deaths: by explosion, by a falling load, by a prop's blast, and
// what each reports to the level.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actors/ActorTest.h"
#include "actors/Enemy.h"
#include "level/Level.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/SpriteRenderer.h"
#include "shared/SceneConventions.h"

namespace {

// Kills a target in each way it can die and checks three things: how it looks, whether its body
// collider still counts, and which static Level counter went up. Explosions and loads arrive as
// trigger contacts, told apart by tag, while bamm, HideTarget and Die are called directly. A
// target dies once: whatever reaches it later adds nothing to the counters, though an explosion
// still colours it.
class EnemyTest : public actortest::ActorTest {
 protected:
  // The member initialisers below have already run here, so guard_ and enemy_ exist. The handles
  // are assigned before a test runs its first frame.
  EnemyTest() {
    // As a scene lays it out: the body collider on the root, the marker on child 1.
    parentCollider_ = guard_.AddComponent<platform::SphereCollider>();
    marker_ = guard_.GetTransform().GetChild(1).GetGameObject().AddComponent<platform::SpriteRenderer>();
    enemy_.parentCollider = parentCollider_;
    enemy_.target = marker_;
  }

  // A death request first shows as a set trigger and, once frames have run, as the animator's
  // state. Checking both lets a test ask before or after a frame.
  bool IsDying() { return AnimatorOf(guard_).IsTriggerSet("Die") || AnimatorOf(guard_).IsInState(animation::kDie); }

  // Must stay above enemy_: members are initialised in the order of their declaration, and enemy_
  // is added to this object.
  platform::GameObject& guard_ = MakeCharacter("Guard");
  Enemy& enemy_ = guard_.AddComponent<Enemy>();
  platform::Handle<platform::SphereCollider> parentCollider_;
  platform::Handle<platform::SpriteRenderer> marker_;
};

TEST_F(EnemyTest, TheTargetAddsATriggerVolumeSmallEnoughToStayInsideItsTrunkToItsRoot) {
  const std::vector<platform::SphereCollider*> spheres = guard_.GetComponents<platform::SphereCollider>();
  ASSERT_EQ(spheres.size(), 2u) << "the scene's body collider and the added volume";
  // The order in which the two spheres are returned is not relied on; the one that is not the
  // scene's collider is the added one.
  const platform::SphereCollider& added = spheres[0] == parentCollider_.Get() ? *spheres[1] : *spheres[0];
  EXPECT_TRUE(added.isTrigger);
  EXPECT_LT(added.radius, 0.2f) << "a trunk is 0.4 deep";
  EXPECT_EQ(added.center, glm::vec3(0.0f));
}

TEST_F(EnemyTest, AnExplosionKillsALivingTargetTurnsItRedAndReportsIt) {
  // This contact comes from the running world, hence the frames. Tests that call
  // SendTriggerEntered put the volume 5 units away and deliver the event themselves.
  MakeVolume("Bomb", {0.3f, 0.0f, 0.0f});
  Frames(2);

  // The pair holds the slots that have the colour, then the slots in all, so equal numbers mean
  // that no slot was left out.
  EXPECT_EQ(BodySlots(guard_, "red"), std::make_pair(3, 3)) << "every mesh of the body, every slot";
  EXPECT_FALSE(marker_->IsVisible());
  EXPECT_FALSE(parentCollider_->Enabled());
  EXPECT_TRUE(AnimatorOf(guard_).IsInState(animation::kDie));
  EXPECT_EQ(Level::explosionHit, 1);
  EXPECT_EQ(Level::bammHit, 0);
}

TEST_F(EnemyTest, AnExplosionOnADeadTargetTurnsItRedButReportsNothing) {
  enemy_.Die();
  MakeVolume("Bomb", {0.3f, 0.0f, 0.0f});
  Frames(2);

  EXPECT_EQ(BodySlots(guard_, "red"), std::make_pair(3, 3));
  EXPECT_EQ(Level::explosionHit, 0);
  EXPECT_TRUE(marker_->IsVisible()) << "hiding a shot target's marker is the level controller's call";
}

TEST_F(EnemyTest, AFallingLoadKillsALivingTargetOnceAndLeavesItsColour) {
  platform::SphereCollider& load = MakeVolume("Trigger", {5.0f, 0.0f, 0.0f});
  world_.SendTriggerEntered(guard_, load);

  EXPECT_EQ(Level::bammHit, 1);
  EXPECT_EQ(Level::explosionHit, 0);
  EXPECT_FALSE(marker_->IsVisible());
  EXPECT_FALSE(parentCollider_->Enabled());
  EXPECT_TRUE(IsDying());
  EXPECT_EQ(BodySlots(guard_, "red").first, 0);

  // Back to zero, so a second report would show up as 1.
  Level::bammHit = 0;
  world_.SendTriggerEntered(guard_, load);
  EXPECT_EQ(Level::bammHit, 0) << "a dead target reports nothing more";
}

TEST_F(EnemyTest, AFallingLoadOnADeadTargetDoesNothing) {
  enemy_.Die();
  world_.SendTriggerEntered(guard_, MakeVolume("Trigger", {5.0f, 0.0f, 0.0f}));
  EXPECT_EQ(Level::bammHit, 0);
  // A living target loses its marker to the same load, so a marker still visible shows that the
  // contact was ignored as a whole.
  EXPECT_TRUE(marker_->IsVisible());
}

TEST_F(EnemyTest, BammKillsOnceAndKeepsTheMarker) {
  // Counts in bammHit just as a falling load does, but leaves the marker alone; hiding it belongs
  // to the trigger path.
  enemy_.bamm();
  EXPECT_EQ(Level::bammHit, 1);
  EXPECT_TRUE(IsDying());
  EXPECT_FALSE(parentCollider_->Enabled());
  EXPECT_TRUE(marker_->IsVisible());

  Level::bammHit = 0;
  enemy_.bamm();
  EXPECT_EQ(Level::bammHit, 0);
}

TEST_F(EnemyTest, ColliderOfAnyOtherTagChangesNothing) {
  for (const std::string tag : {"Untagged", "Char", "Victim", "Money", "Color", "Zoom"}) {
    world_.SendTriggerEntered(guard_, MakeVolume(tag, {5.0f, 0.0f, 0.0f}));
    EXPECT_EQ(BodySlots(guard_, "red").first, 0) << tag;
    EXPECT_EQ(Level::explosionHit + Level::bammHit, 0) << tag;
    EXPECT_FALSE(IsDying()) << tag;
  }
  // bamm reports only for a living target, so a count of 1 proves that none of the six tags killed
  // it unnoticed.
  enemy_.bamm();
  EXPECT_EQ(Level::bammHit, 1) << "still alive afterwards";
}

TEST_F(EnemyTest, AShotKillHidesTheMarkerAndStopsTheBodyColliderWithoutReporting) {
  enemy_.Hole(platform::RaycastHit{});
  // Needed as a step of its own, since Die leaves the marker visible.
  enemy_.HideTarget();
  enemy_.Die();
  Frames(1);
  EXPECT_FALSE(marker_->IsVisible());
  EXPECT_FALSE(parentCollider_->Enabled());
  EXPECT_TRUE(AnimatorOf(guard_).IsInState(animation::kDie));
  EXPECT_EQ(Level::explosionHit + Level::bammHit, 0) << "the controller counts its own shots";
  // The target is already dead through Die, so this must not be counted as a second death.
  enemy_.bamm();
  EXPECT_EQ(Level::bammHit, 0);
}

TEST_F(EnemyTest, ATargetWithoutMarkerColliderOrAnimatorStillDies) {
  platform::GameObject& bare = world_.CreateObject("Bare");
  // One mesh with one slot as child 0 is all this target has, which is why the colour check below
  // expects one of one.
  world_.CreateObject("Body", &bare.GetTransform()).AddComponent<platform::MeshRenderer>();
  Enemy& enemy = bare.AddComponent<Enemy>();
  // Both calls run with neither marker nor animator present, and must leave the target alive for
  // the explosion that follows.
  enemy.HideTarget();
  enemy.SetAnimation();
  world_.SendTriggerEntered(bare, MakeVolume("Bomb", {5.0f, 0.0f, 0.0f}));
  EXPECT_EQ(Level::explosionHit, 1);
  EXPECT_EQ(BodySlots(bare, "red"), std::make_pair(1, 1));
}

TEST_F(EnemyTest, ABodylessTargetCaughtInAnExplosionSaysWhereItsBodyIsMissing) {
  // The parent is there so that the expected message has to give the whole path and not just the
  // object's name.
  platform::GameObject& holder = world_.CreateObject("Holder");
  platform::GameObject& hollow = world_.CreateObject("Hollow", &holder.GetTransform());
  hollow.AddComponent<Enemy>();
  world_.SendTriggerEntered(hollow, MakeVolume("Bomb", {5.0f, 0.0f, 0.0f}));
  EXPECT_EQ(Level::explosionHit, 1) << "it dies all the same";
  EXPECT_TRUE(log_.Captured("Holder/Hollow: a character's body is its child 0"));
}

TEST_F(EnemyTest, SetAnimationByNamePicksTheIdleVariationAboutAThirdOfTheTime) {
  // With 400 calls the tolerance of 0.06 round 0.35 accepts roughly 116 to 164 idles.
  constexpr int kCalls = 400;
  int idles = 0;
  for (int call = 0; call < kCalls; ++call) {
    // By name, as the standing clip's event calls it.
    ASSERT_TRUE(world_.Call(enemy_, "SetAnimation"));
    if (AnimatorOf(guard_).IsTriggerSet("Idle")) ++idles;
    // No frame runs in this loop to use up the trigger, so one left set would be counted again on
    // every later call.
    AnimatorOf(guard_).ResetTrigger("Idle");
  }
  EXPECT_NEAR(static_cast<double>(idles) / kCalls, 0.35, 0.06);
}

}  // namespace
