// Trigger-entered events: which pairs make one, when, and how often.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {
namespace {

using physicstest::PhysicsTest;
using physicstest::TriggerProbe;
using Entries = std::vector<std::string>;

using TriggerTest = PhysicsTest;

// Neither object has a Rigidbody, so moving a transform alone must be enough to make the event. At
// x 0.8 the two radii of 0.5 overlap by 0.2; at x 3 they are well apart.
TEST_F(TriggerTest, AColliderMovedIntoATriggerTellsBothOnceUntilTheyPart) {
  MakeWith<SphereCollider>("Volume", {0, 0, 0}, true);
  CapsuleCollider& walker = MakeWith<CapsuleCollider>("Walker", {3, 0, 0});
  Step();
  EXPECT_EQ(TakeJournal(), Entries{});

  walker.GetTransform().SetPosition({0.8f, 0, 0});
  Step();
  EXPECT_EQ(TakeJournal(), (Entries{"Volume <- Walker", "Walker <- Volume"}));
  Step(5);
  EXPECT_EQ(TakeJournal(), Entries{}) << "still touching: no new event";

  walker.GetTransform().SetPosition({3, 0, 0});
  // The step while apart is what ends the pair. Without it no step would see them separated, and
  // the next move would count as still touching.
  Step();
  walker.GetTransform().SetPosition({0, 0.5f, 0});
  Step();
  EXPECT_EQ(TakeJournal(), (Entries{"Volume <- Walker", "Walker <- Volume"})) << "entering again counts anew";
}

TEST_F(TriggerTest, StaticTriggersSwitchedOnBesideOthersTellThemAtTheNextStep) {
  SphereCollider& bomb = MakeWith<SphereCollider>("Bomb", {0, 0, 0}, true);
  bomb.radius = 2.0f;
  // Switched off before the first step, the bomb has no chance to touch anything until it is
  // activated below.
  bomb.GetGameObject().SetActive(false);
  MakeWith<SphereCollider>("Target", {1.5f, 0, 0}, true);
  MakeWith<BoxCollider>("Crate", {0, 0, 1.5f});
  // The bomb reaches 2 and this ball begins at 4.5, so it must not appear in the journal.
  MakeWith<SphereCollider>("FarAway", {5, 0, 0}, true);
  Step(3);
  EXPECT_EQ(TakeJournal(), Entries{});

  bomb.GetGameObject().SetActive(true);
  EXPECT_EQ(TakeJournal(), Entries{}) << "nothing before the next step";
  Step();
  Entries told = TakeJournal();
  // Sorting leaves the order in which the pairs are told out of the check. Bomb and Target are
  // both triggers, and each is still told once.
  std::sort(told.begin(), told.end());
  EXPECT_EQ(told, (Entries{"Bomb <- Crate", "Bomb <- Target", "Crate <- Bomb", "Target <- Bomb"}));
}

TEST_F(TriggerTest, BoundsThatOverlapAreNotATouch) {
  // Diagonal neighbours: their bounding boxes overlap, the balls are 0.13 apart.
  MakeWith<SphereCollider>("A", {0, 0, 0}, true);
  // On x and y this ball's bounds begin at 0.3, inside the other's reach of 0.5, but the centres
  // are 1.13 apart and the radii add up to 1.
  MakeWith<SphereCollider>("B", {0.8f, 0.8f, 0});
  Step(3);
  EXPECT_EQ(TakeJournal(), Entries{});
}

TEST_F(TriggerTest, SolidCollidersWithoutATriggerMakeNoEvent) {
  MakeWith<BoxCollider>("A", {0, 0, 0});
  // The ball's centre lies on the box's face, so the two plainly overlap; what is missing for an
  // event is a trigger.
  MakeWith<SphereCollider>("B", {0.5f, 0, 0});
  Step(2);
  EXPECT_EQ(TakeJournal(), Entries{});
}

TEST_F(TriggerTest, CollidersOfOneObjectNeverMakeAPair) {
  SphereCollider& volume = MakeWith<SphereCollider>("Target", {0, 0, 0}, true);
  // The capsule shares the trigger's centre and overlaps it fully. A pair made of the two would be
  // noted as "Target <- Target".
  volume.GetGameObject().AddComponent<CapsuleCollider>();
  Step(2);
  EXPECT_EQ(TakeJournal(), Entries{});
}

TEST_F(TriggerTest, ADisabledOrDestroyedColliderLeavesItsPairs) {
  MakeWith<SphereCollider>("Volume", {0, 0, 0}, true);
  BoxCollider& crate = MakeWith<BoxCollider>("Crate", {0.5f, 0, 0});
  Step();
  // One touch makes two entries, one for each side's probe.
  EXPECT_EQ(TakeJournal().size(), 2u);

  crate.SetEnabled(false);
  Step();
  EXPECT_EQ(TakeJournal(), Entries{});
  // The crate has not moved. Being disabled for a step ended the pair, so the same overlap counts
  // as a new one.
  crate.SetEnabled(true);
  Step();
  EXPECT_EQ(TakeJournal(), (Entries{"Volume <- Crate", "Crate <- Volume"})) << "back again, it enters anew";

  // Destroyed by the first side's reaction: the second side is not told.
  MakeWith<BoxCollider>("Doomed", {-0.5f, 0, 0});
  // The reaction is set after the crate's events were told, and the crate is still touching, so
  // the new box alone sets it off. It destroys the collider, not the whole object.
  world_.Find("Volume")->GetComponent<TriggerProbe>()->reaction = [this](Collider& other) { world_.Destroy(other); };
  Step();
  EXPECT_EQ(TakeJournal(), (Entries{"Volume <- Doomed"}));
  // The ray comes down at x -0.5, along the edge of the Volume sphere, so triggers are skipped to
  // keep that sphere from being struck in the box's place.
  EXPECT_FALSE(Physics().RayCast({-0.5f, 5, 0}, {0, -1, 0}, 10.0f, kAllLayers, TriggerHits::Ignore))
      << "gone from the world at once";
}

TEST_F(TriggerTest, AFallingBodyTellsTheTriggerItLandsInWhichOfItsCollidersTouched) {
  // The collider that is not below gets its centre raised by 3. The lower one comes to rest
  // centred at y 0, within the trigger's span of -0.2 to 0.8, while the upper stays about 3 higher
  // and out of reach.
  for (const bool boxBelow : {true, false}) {
    World world(log_);
    GameObject& load = world.CreateObject("Load");
    load.GetTransform().SetPosition({0, 3, 0});
    BoxCollider& box = load.AddComponent<BoxCollider>();
    SphereCollider& ball = load.AddComponent<SphereCollider>();
    (boxBelow ? ball.center : box.center) = {0, 3, 0};
    load.AddComponent<Rigidbody>();
    GameObject& target = world.CreateObject("Target");
    target.GetTransform().SetPosition({0, 0.3f, 0});
    target.AddComponent<SphereCollider>().isTrigger = true;
    std::vector<Collider*> touched;
    TriggerProbe& probe = target.AddComponent<TriggerProbe>();
    probe.journal = &journal_;
    probe.reaction = [&touched](Collider& other) { touched.push_back(&other); };
    GameObject& ground = world.CreateObject("Ground");
    // The ground's top is at y -0.5, 0.3 below the trigger's lowest point, so it makes no event of
    // its own.
    ground.GetTransform().SetPosition({0, -1, 0});
    ground.AddComponent<BoxCollider>().size = {10, 1, 10};

    for (int step = 0; step < 60; ++step) world.Frame(Time::kFixedDeltaTime);
    // Load has no probe, so one side is noted. A single entry after 60 steps also shows that
    // resting in the trigger does not repeat the event. Taking the journal empties it for the
    // second round.
    EXPECT_EQ(TakeJournal(), (Entries{"Target <- Load"}));
    // The cast gives both branches a common pointer type, which BoxCollider and SphereCollider
    // pointers do not have by themselves.
    EXPECT_EQ(touched, std::vector<Collider*>{boxBelow ? static_cast<Collider*>(&box) : &ball});
  }
}

}  // namespace
}  // namespace platform
