// A prop caught in a blast turns red all over, and nothing else colours it.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actors/ActorTest.h"
#include "actors/SetRedColor.h"
#include "platform/physics/BoxCollider.h"

namespace {

// Puts SetRedColor on a crate with three different materials and counts how many slots turn red. A
// blast reaches it through a real overlap over the following frames, while the other tags are
// delivered by a direct trigger call.
class SetRedColorTest : public actortest::ActorTest {
 protected:
  SetRedColorTest() {
    prop_.AddComponent<platform::BoxCollider>();
    mesh_.SetMaterials({Material("crate"), Material("belt"), Material("default")});
  }

  // Shared pointers compare by identity, so a slot counts only if it holds the very object that
  // Material("red") returns; a copy of the same colour would not.
  int RedSlots() {
    int red = 0;
    for (const std::shared_ptr<platform::Material>& slot : mesh_.Materials()) {
      if (slot == Material("red")) ++red;
    }
    return red;
  }

  platform::GameObject& prop_ = world_.CreateObject("Crate");
  platform::MeshRenderer& mesh_ = prop_.AddComponent<platform::MeshRenderer>();
  SetRedColor& paint_ = prop_.AddComponent<SetRedColor>();
};

TEST_F(SetRedColorTest, ABlastTurnsEverySlotRed) {
  Frames(1);
  MakeVolume("Bomb", {0.8f, 0.0f, 0.0f});
  Frames(2);
  EXPECT_EQ(mesh_.MaterialCount(), 3);
  EXPECT_EQ(RedSlots(), 3);
}

TEST_F(SetRedColorTest, ColliderOfAnyOtherTagLeavesThePropAsItIs) {
  Frames(1);
  // These volumes stand 20 units off and the contact is sent by hand, so the tag alone decides the
  // outcome.
  for (const std::string tag : {"Untagged", "Trigger", "Color", "Money", "Char"}) {
    world_.SendTriggerEntered(prop_, MakeVolume(tag, {20.0f, 0.0f, 0.0f}));
  }
  EXPECT_EQ(RedSlots(), 0);
  EXPECT_EQ(mesh_.GetMaterial(0), Material("crate"));
}

TEST_F(SetRedColorTest, APropWithoutAMeshSaysSo) {
  platform::GameObject& bare = world_.CreateObject("Bare prop");
  const SetRedColor& paint = bare.AddComponent<SetRedColor>();
  Frames(1);
  EXPECT_FALSE(paint.Enabled());
  EXPECT_TRUE(log_.Captured("Bare prop: SetRedColor needs a MeshRenderer"));
}

}  // namespace
