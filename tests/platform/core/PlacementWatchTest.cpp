/*
 * Checks that a PlacementWatch reports a change of a transform's placement once, whether it comes
 * from the transform, an ancestor or a new parent. Each Changed call also sets the state the next
 * is compared with, so the order of the calls matters.
 */
#include "platform/core/PlacementWatch.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

class PlacementWatchTest : public testing::Test {
 protected:
  Transform& Make(const char* name, Transform* parent = nullptr) {
    return world_.CreateObject(name, parent).GetTransform();
  }

  Log log_{Log::Options{.toStandardError = false}};
  World world_{log_};
};

TEST_F(PlacementWatchTest, SeesAMoveOfTheTransformOrOfAnyAncestorOnce) {
  Transform& root = Make("Root");
  Transform& arm = Make("Arm", &root);
  Transform& hand = Make("Hand", &arm);
  PlacementWatch watch;
  // A new watch has nothing to compare with, so its first look counts as a change.
  EXPECT_TRUE(watch.Changed(hand)) << "the first look";
  EXPECT_FALSE(watch.Changed(hand));

  // Goes from the hand up to the root; the second look after each move shows that the first one
  // used the change up.
  for (Transform* moved : {&hand, &arm, &root}) {
    SCOPED_TRACE(moved->GetGameObject().Name());
    moved->SetLocalPosition({1, 2, 3});
    EXPECT_TRUE(watch.Changed(hand));
    EXPECT_FALSE(watch.Changed(hand));
  }
  Make("Sibling", &arm).SetLocalScale({2, 2, 2});
  EXPECT_FALSE(watch.Changed(hand)) << "a sibling's move is not the hand's";
}

TEST_F(PlacementWatchTest, SeesANewParentWhoseCountsAddUpToTheOldOnes) {
  Transform& busy = Make("Busy");
  Transform& quiet = Make("Quiet");
  Transform& child = Make("Child", &busy);
  PlacementWatch watch;
  (void)watch.Changed(child);
  // Whatever counts the two parents hold, the move between them is seen, and
  // so are the ancestors the child has now.
  quiet.SetLocalPosition({1, 0, 0});
  child.SetParent(&quiet, false);
  EXPECT_TRUE(watch.Changed(child));
  EXPECT_FALSE(watch.Changed(child));
  busy.SetLocalPosition({5, 0, 0});
  // Busy's move goes unseen because the child now hangs under Quiet.
  EXPECT_FALSE(watch.Changed(child)) << "the old parent no longer counts";
  // The child's own parent stays the same; only the chain above it grows.
  quiet.SetParent(&busy, false);
  EXPECT_TRUE(watch.Changed(child)) << "a new grandparent";
  busy.SetLocalPosition({6, 0, 0});
  // Busy counts again, now as grandparent.
  EXPECT_TRUE(watch.Changed(child));
}

}  // namespace
}  // namespace platform
