// A carried bag: on the hand while its carrier lives, dropped when it dies.

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "actors/ActorTest.h"
#include "actors/Bag.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "shared/SceneConventions.h"

namespace {

// A bag wired to a hand, a point to face and a living carrier. The constructor body runs after all
// the members exist, so it can link them; single tests then clear one link to see what the bag
// does without it.
class BagTest : public actortest::ActorTest {
 protected:
  BagTest() {
    hand_.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    facing_.GetTransform().SetPosition({1.0f, 2.0f, 9.0f});
    bagObject_.AddComponent<platform::BoxCollider>();
    platform::Rigidbody& body = bagObject_.AddComponent<platform::Rigidbody>();
    // Kinematic at first, so gravity does not pull the bag off the hand; the death test expects
    // the flag cleared.
    body.isKinematic = true;
    bag_.side1 = hand_;
    bag_.side2 = facing_;
    bag_.badBoy = AnimatorOf(carrier_);
    bag_.rb = body;
  }

  glm::vec3 BagPosition() const { return bagObject_.GetTransform().Position(); }
  void KillCarrier() {
    AnimatorOf(carrier_).SetTrigger(std::string(animation::kDie));
    Frames(2);
  }

  platform::GameObject& carrier_ = MakeCharacter("Carrier");
  platform::GameObject& hand_ = world_.CreateObject("Hand");
  platform::GameObject& facing_ = world_.CreateObject("Facing");
  platform::GameObject& bagObject_ = world_.CreateObject("Bag");
  Bag& bag_ = bagObject_.AddComponent<Bag>();
};

TEST_F(BagTest, TheBagRidesOnTheHandFacingTheSecondPoint) {
  Frames(1);
  EXPECT_EQ(BagPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
  hand_.GetTransform().SetPosition({4.0f, 2.0f, 3.0f});
  Frames(1);
  EXPECT_EQ(BagPosition(), glm::vec3(4.0f, 2.0f, 3.0f));
  // From x 4 the direction is (-3, 0, 6), no longer straight along z, so a dot product near 1
  // proves the bag turned again after the hand moved.
  const glm::vec3 toFacing = glm::normalize(glm::vec3(1.0f, 2.0f, 9.0f) - BagPosition());
  EXPECT_NEAR(glm::dot(bagObject_.GetTransform().Forward(), toFacing), 1.0f, 1e-4f);
}

TEST_F(BagTest, WhenTheCarrierDiesTheBagFallsAndLeavesTheHand) {
  Frames(1);
  KillCarrier();
  EXPECT_FALSE(bag_.rb->isKinematic);
  // The hand moves only after the death, so an x still at 1 shows that the bag has stopped
  // following.
  hand_.GetTransform().SetPosition({8.0f, 2.0f, 3.0f});
  Seconds(0.5);
  // Falling about 1.2 from the hand's height of 2 ends near 0.8, under the limit of 1.
  EXPECT_LT(BagPosition().y, 1.0f) << "about 1.2 units of free fall";
  EXPECT_NEAR(BagPosition().x, 1.0f, 1e-3f);
}

TEST_F(BagTest, WithoutARigidBodyTheBagStaysWhereItWasDropped) {
  bag_.rb = nullptr;
  // This frame puts the bag on the hand at (1, 2, 3), the place it must keep after the death.
  Frames(1);
  KillCarrier();
  hand_.GetTransform().SetPosition({8.0f, 5.0f, 3.0f});
  Seconds(0.5);
  EXPECT_EQ(BagPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(BagTest, WithoutAHandTheBagIsNotMoved) {
  bag_.side1 = nullptr;
  // A spot away from both the hand and the facing point, so a move towards either would show.
  bagObject_.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
  Frames(3);
  EXPECT_EQ(BagPosition(), glm::vec3(0.0f, 0.5f, 0.0f));
}

TEST_F(BagTest, ABagWithoutItsCarrierSaysSoAndStaysOut) {
  bag_.badBoy = nullptr;
  Frames(1);
  EXPECT_FALSE(bag_.Enabled());
  EXPECT_TRUE(log_.Captured("Bag: Bag needs \"badBoy\""));
}

}  // namespace
