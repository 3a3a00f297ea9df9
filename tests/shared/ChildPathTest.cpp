/*
 * Follows paths of child indexes through a small tree and checks where they end. Walk returns the
 * transform or null without a word, while Find also logs a line when the place is missing, so the
 * tests check the log as well as the result.
 */
#include "shared/ChildPath.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/GameTest.h"

namespace {

class ChildPathTest : public gametest::GameTest {
 protected:
  // Root with children A (holding A0 and A1, which holds A1x) and B.
  ChildPathTest() {
    // Indexes follow the order of creation, so A must be made before B and A0 before A1. The path
    // 0, 1, 0 then goes through A and A1 to A1x.
    platform::GameObject& a = world_.CreateObject("A", &root_.GetTransform());
    world_.CreateObject("B", &root_.GetTransform());
    world_.CreateObject("A0", &a.GetTransform());
    platform::GameObject& a1 = world_.CreateObject("A1", &a.GetTransform());
    world_.CreateObject("A1x", &a1.GetTransform());
  }
  platform::GameObject& root_ = world_.CreateObject("Root");
};

struct WalkCase {
  ChildPath path;
  const char* found;  // the name found there; null when the tree has no such place
};

TEST_F(ChildPathTest, WalksByIndexAndFindsNothingPastTheTree) {
  const WalkCase cases[] = {
      {ChildPath("no steps", {}), "Root"},          {ChildPath("first", {0}), "A"},
      {ChildPath("second", {1}), "B"},              {ChildPath("deep", {0, 1, 0}), "A1x"},
      {ChildPath("past the last child", {2}), nullptr}, {ChildPath("under a leaf", {1, 0}), nullptr},
      {ChildPath("too deep", {0, 1, 0, 0}), nullptr},
  };
  for (const WalkCase& test : cases) {
    const platform::Transform* at = test.path.Walk(root_.GetTransform());
    if (test.found == nullptr) {
      EXPECT_EQ(at, nullptr) << test.path.What();
    } else {
      // Stops the test on null, since the next line reads through the pointer.
      ASSERT_NE(at, nullptr) << test.path.What();
      EXPECT_EQ(at->GetGameObject().Name(), test.found) << test.path.What();
    }
  }
  EXPECT_TRUE(log_.CapturedLines().empty()) << "walking is quiet";
}

TEST_F(ChildPathTest, FindSaysWhatWasMissingAndWhere) {
  // B is child 1 and has no children, so the path already breaks at its second step. The log line
  // still gives the whole path from the root, followed by the description.
  constexpr ChildPath kIcon{"the shop button's icon", {1, 0, 0}};
  EXPECT_EQ(kIcon.Text(), "1/0/0");
  EXPECT_EQ(kIcon.Find(root_.GetTransform()), nullptr);
  EXPECT_TRUE(log_.Captured("'Root' has no child 1/0/0, the shop button's icon"));
  EXPECT_NE(ChildPath("a deep one", {0, 1, 0}).Find(root_.GetTransform()), nullptr);
  // Still one line: the search that succeeded added none.
  EXPECT_EQ(log_.CapturedLines().size(), 1U);
}

}  // namespace
