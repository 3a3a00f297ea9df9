// A part finds the target it belongs to above it, once.

#include <gtest/gtest.h>

#include "actors/Enemy.h"
#include "actors/FindParentScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/GameTest.h"

namespace {

// Searches upwards from a hand at the bottom of a chain of three objects, with targets added to
// the chain test by test. The finder keeps its first hit, so the order of adding and searching
// matters.
class FindParentScriptTest : public gametest::GameSceneTest {
 protected:
  platform::GameObject& root_ = world_.CreateObject("Target");
  platform::GameObject& body_ = world_.CreateObject("Body", &root_.GetTransform());
  platform::GameObject& hand_ = world_.CreateObject("Hand", &body_.GetTransform());
  FindParentScript& finder_ = hand_.AddComponent<FindParentScript>();
};

TEST_F(FindParentScriptTest, TheNearestTargetAboveIsFoundAndKept) {
  Enemy& target = root_.AddComponent<Enemy>();
  EXPECT_EQ(finder_.FindComponent(), &target);
  // Added after the first search: the old finder must not notice it, while a fresh one must prefer
  // it to the root's.
  Enemy& nearer = body_.AddComponent<Enemy>();
  EXPECT_EQ(finder_.FindComponent(), &target) << "kept from the first search";
  FindParentScript& fresh = hand_.AddComponent<FindParentScript>();
  EXPECT_EQ(fresh.FindComponent(), &nearer);
}

TEST_F(FindParentScriptTest, ATargetOnThePartItselfIsNotItsOwnParent) {
  hand_.AddComponent<Enemy>();
  EXPECT_EQ(finder_.FindComponent(), nullptr);
}

}  // namespace
