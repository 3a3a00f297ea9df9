// The inspector's object tree: the scenes and roots it lists, how it labels
// an object, and a selection that follows a path and lets go of an object
// once it is destroyed.

#include "platform/debug/ObjectTree.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

class ObjectTreeTest : public testing::Test {
 protected:
  // The references are bound to objects that world_ creates, so log_ and world_ must stay declared
  // above them. The tree is Rig/Camera/Lens with Light as a second root.
  ObjectTreeTest()
      : rig_(world_.CreateObject("Rig")),
        camera_(world_.CreateObject("Camera", &rig_.GetTransform())),
        lens_(world_.CreateObject("Lens", &camera_.GetTransform())),
        light_(world_.CreateObject("Light")) {}

  Log log_{Log::Options{.toStandardError = false}};
  World world_{log_};
  GameObject& rig_;
  GameObject& camera_;
  GameObject& lens_;
  GameObject& light_;
  ObjectTree tree_;
};

TEST_F(ObjectTreeTest, ListsEachSceneWithItsRootsInOrder) {
  const std::vector<ObjectTree::SceneRoots> scenes = ObjectTree::Scenes(world_);
  ASSERT_EQ(scenes.size(), 1u);
  // Only Rig and Light are roots, listed in the order they were created; Camera and Lens are
  // reached through Rig.
  EXPECT_EQ(scenes[0].roots, (std::vector<GameObject*>{&rig_, &light_}));
}

TEST_F(ObjectTreeTest, MarksAnObjectSwitchedOffOrOnItsWayOut) {
  EXPECT_EQ(ObjectTree::Label(camera_), "Camera");
  camera_.SetActive(false);
  EXPECT_EQ(ObjectTree::Label(camera_), "Camera  (off)");
  EXPECT_EQ(ObjectTree::Label(lens_), "Lens") << "off through its parent only, which the tree shows greyed";
  // Destroying only marks the object at first, which is why light_ can still be labelled on the
  // next line.
  world_.Destroy(light_);
  EXPECT_EQ(ObjectTree::Label(light_), "Light  (destroyed)");
}

TEST_F(ObjectTreeTest, APathSelectsItsObjectAndOpensTheWayToItOnce) {
  EXPECT_TRUE(tree_.SelectPath(world_, "Rig/Camera/Lens"));
  EXPECT_EQ(tree_.Selected(), &lens_);
  EXPECT_TRUE(tree_.LeadsToSelection(rig_));
  EXPECT_TRUE(tree_.LeadsToSelection(lens_));
  EXPECT_FALSE(tree_.LeadsToSelection(light_));
  // Taking the reveal also clears it, so the tree is opened once per selection and a second call
  // gives false.
  EXPECT_TRUE(tree_.TakeReveal());
  EXPECT_FALSE(tree_.TakeReveal());

  EXPECT_FALSE(tree_.SelectPath(world_, "Rig/Periscope"));
  EXPECT_EQ(tree_.Selected(), &lens_) << "a path to nothing keeps the selection";
  // The failed path must not ask for a reveal either, though a selection still stands.
  EXPECT_FALSE(tree_.TakeReveal());
}

TEST_F(ObjectTreeTest, TheSelectionReadsAsNothingOnceItsObjectIsDestroyed) {
  tree_.Select(&camera_);
  // The selected camera goes because its parent is destroyed, and the frame that follows lets the
  // removal finish before the selection is read.
  world_.Destroy(rig_);
  world_.Frame(0.02);
  EXPECT_EQ(tree_.Selected(), nullptr);
  EXPECT_FALSE(tree_.LeadsToSelection(light_));
}

}  // namespace
}  // namespace platform
