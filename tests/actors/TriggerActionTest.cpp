// A release point: a blast drops its load and kills its linked target at
// once; a shot only drops the load, which then kills whoever it lands on.

#include <string>

#include <gtest/gtest.h>

#include "actors/ActorTest.h"
#include "actors/Enemy.h"
#include "actors/TriggerAction.h"
#include "level/Level.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "shared/SceneConventions.h"

namespace {

// Hangs a kinematic crate over a guard, with a TriggerAction on a hook above, and releases it in
// two ways. A bomb volume on the hook also kills the linked enemy directly, while StartAction only
// frees the crate and leaves the killing to its fall. Either way the body stops being kinematic
// and the hook disappears; Level::bammHit counts the kills by the load.
class TriggerActionTest : public actortest::ActorTest {
 protected:
  TriggerActionTest() {
    ground_.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground_.GetTransform().SetLocalScale({20.0f, 1.0f, 20.0f});
    ground_.AddComponent<platform::BoxCollider>();

    marker_ = guard_.GetTransform().GetChild(1).GetGameObject().AddComponent<platform::SpriteRenderer>();
    enemy_.target = marker_;

    // A crate hanging three metres over the target's head, from a hook above it.
    load_.SetTag(std::string(tag::kLoad));
    load_.GetTransform().SetPosition({0.0f, 4.0f, 0.0f});
    load_.AddComponent<platform::BoxCollider>();
    // Kinematic keeps the crate in the air until the release clears it. The links below must be
    // set before the first frame, since a TriggerAction that finds no body then switches itself
    // off.
    body_.isKinematic = true;
    hook_.SetTag(std::string(tag::kLoad));
    hook_.GetTransform().SetPosition({0.0f, 5.5f, 0.0f});
    hook_.AddComponent<platform::BoxCollider>().isTrigger = true;
    release_.rb = body_;
    release_.enemy = enemy_;
    Frames(1);
  }

  // Looks the hook up by name, because hook_ and release_ must not be used once the object is
  // destroyed.
  bool HookGone() { return world_.Find("Hook") == nullptr; }

  platform::GameObject& ground_ = world_.CreateObject("Ground");
  platform::GameObject& guard_ = MakeCharacter("Guard", {0.0f, 1.0f, 0.0f});
  Enemy& enemy_ = guard_.AddComponent<Enemy>();
  platform::Handle<platform::SpriteRenderer> marker_;
  platform::GameObject& load_ = world_.CreateObject("Load");
  platform::Rigidbody& body_ = load_.AddComponent<platform::Rigidbody>();
  platform::GameObject& hook_ = world_.CreateObject("Hook");
  TriggerAction& release_ = hook_.AddComponent<TriggerAction>();
};

TEST_F(TriggerActionTest, ABlastKillsTheLinkedTargetAtOnceAndDropsTheLoad) {
  MakeVolume("Bomb", hook_.GetTransform().Position());
  Frames(2);

  EXPECT_FALSE(enemy_.Alive());
  EXPECT_EQ(Level::bammHit, 1);
  EXPECT_TRUE(marker_->IsVisible()) << "a kill by the load keeps the marker";
  EXPECT_FALSE(body_.isKinematic);
  EXPECT_TRUE(HookGone());
  EXPECT_GT(load_.GetTransform().Position().y, 3.0f) << "the target died before the load came down";

  // Cleared so that a second report, made when the crate lands on the body, would show up as 1.
  Level::bammHit = 0;
  Seconds(1.5);
  EXPECT_EQ(Level::bammHit, 0) << "landing on the dead target reports nothing more";
}

TEST_F(TriggerActionTest, AShotOnlyDropsTheLoadWhichKillsTheTargetItLandsOn) {
  release_.StartAction();
  Frames(1);
  EXPECT_TRUE(enemy_.Alive());
  EXPECT_EQ(Level::bammHit, 0);
  EXPECT_FALSE(body_.isKinematic);
  EXPECT_TRUE(HookGone());

  // Time enough for the fall: the 3.5 units down to the ground take roughly 0.85 s at ordinary
  // gravity.
  Seconds(1.5);
  EXPECT_FALSE(enemy_.Alive());
  EXPECT_EQ(Level::bammHit, 1);
  // The marker tells the two deaths apart: a landing crate hides it, while the direct kill by a
  // blast leaves it showing.
  EXPECT_FALSE(marker_->IsVisible());
  EXPECT_NEAR(load_.GetTransform().Position().y, 0.5f, 0.1f) << "the crate came to rest on the ground";
}

TEST_F(TriggerActionTest, WithoutALinkedTargetABlastOnlyDropsTheLoad) {
  // Cleared after the first frame has run, so the link has to be read when the blast arrives. The
  // guard also moves 6 units aside, out of the falling crate's way.
  release_.enemy = nullptr;
  guard_.GetTransform().SetPosition({6.0f, 1.0f, 0.0f});
  MakeVolume("Bomb", hook_.GetTransform().Position());
  Seconds(1.5);

  EXPECT_TRUE(enemy_.Alive());
  EXPECT_EQ(Level::bammHit, 0);
  EXPECT_TRUE(HookGone());
  EXPECT_NEAR(load_.GetTransform().Position().y, 0.5f, 0.1f);
}

TEST_F(TriggerActionTest, ColliderOfAnyOtherTagLeavesTheLoadHanging) {
  for (const std::string tag : {"Untagged", "Trigger", "Color", "Money", "Char"}) {
    world_.SendTriggerEntered(hook_, MakeVolume(tag, {20.0f, 0.0f, 0.0f}));
  }
  Seconds(0.5);
  EXPECT_FALSE(HookGone());
  EXPECT_TRUE(body_.isKinematic);
  // An exact comparison holds here because a kinematic body is not moved by gravity at all.
  EXPECT_EQ(load_.GetTransform().Position().y, 4.0f);
  EXPECT_TRUE(enemy_.Alive());
}

TEST_F(TriggerActionTest, AReleasePointWithoutItsLoadSaysSo) {
  platform::GameObject& bare = world_.CreateObject("Bare hook");
  const TriggerAction& release = bare.AddComponent<TriggerAction>();
  Frames(1);
  EXPECT_FALSE(release.Enabled());
  EXPECT_TRUE(log_.Captured("Bare hook: TriggerAction needs \"rb\""));
}

}  // namespace
