/*
 * Checks that a handle finds its target while it lives and reads as null once it is gone. A handle
 * is compared and resolved by slot, generation and world: slots are used again, so the tests make
 * a freed slot and a second world hand out matching numbers and see that old handles are not
 * fooled. Reading a handle whose whole world is gone is a fault that must stop the program, while
 * copying or comparing it is allowed.
 */
#include "platform/core/Handle.h"

#include <optional>

#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using coretest::Probe;

class HandleTest : public testing::Test {
 protected:
  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
};

TEST_F(HandleTest, AHandleReadsItsTargetUntilTheEndOfTheFrameItIsDestroyedIn) {
  GameObject& object = world_.CreateObject("Target");
  Probe& probe = object.AddComponent<Probe>();
  const Handle<GameObject> toObject = &object;
  // Handles are made here from a pointer, from a reference and from a handle to a derived class.
  const Handle<Probe> toProbe = probe;
  const Handle<Component> toComponent = toProbe;

  EXPECT_EQ(toObject.Get(), &object);
  EXPECT_EQ(toComponent.Get(), &probe);
  EXPECT_EQ(&toProbe->GetGameObject(), &object);

  world_.Destroy(object);
  EXPECT_TRUE(toObject);  // destruction waits for the end of the frame
  world_.Frame(1.0 / 60.0);
  EXPECT_FALSE(toObject);
  EXPECT_FALSE(toProbe);
  EXPECT_FALSE(toComponent);
  EXPECT_EQ(toObject.Get(), nullptr);
}

TEST_F(HandleTest, AStaleHandleNeverReachesTheObjectThatReusesItsSlot) {
  GameObject& first = world_.CreateObject("First");
  const Handle<GameObject> stale = &first;
  const ObjectId firstId = first.Id();
  world_.Destroy(first);
  world_.Frame(1.0 / 60.0);

  GameObject& second = world_.CreateObject("Second");
  // Without the reuse the rest would prove nothing, so the test stops here if the slot differs.
  ASSERT_EQ(second.Id().index, firstId.index) << "the freed slot should be reused";
  EXPECT_NE(second.Id().generation, firstId.generation);
  EXPECT_FALSE(stale);
  EXPECT_EQ(Handle<GameObject>(second).Get(), &second);
  EXPECT_FALSE(stale == Handle<GameObject>(second));
}

// Both ids are the same, index and generation, so only the world behind each handle can tell them
// apart.
TEST_F(HandleTest, HandlesOfTwoWorldsNeverCompareEqual) {
  World other(log_);
  const Handle<GameObject> here = &world_.CreateObject("Twin");
  const Handle<GameObject> there = &other.CreateObject("Twin");
  ASSERT_EQ(here.Id(), there.Id()) << "both worlds hand out their first slot";
  EXPECT_FALSE(here == there);
  EXPECT_TRUE(Handle<GameObject>() == Handle<GameObject>(nullptr));
}

// The world's memory may already hold another world, with an object in the
// same slot of the same generation: the old handle must not reach it.
TEST_F(HandleTest, ReadingAHandleThatOutlivedItsWorldAsserts) {
  // The optional lets one world end and another begin in the same storage, so the new world has
  // the old one's address as well.
  std::optional<World> world(std::in_place, log_);
  const Handle<GameObject> outlived = &world->CreateObject("First");
  const Handle<GameObject> copy = outlived;
  world.reset();
  EXPECT_TRUE(copy == outlived) << "copying and comparing never look at the table";
  // The statement runs in a child process that dies, so the test itself goes on afterwards.
  EXPECT_DEATH(static_cast<void>(outlived.Get()), "outlived the world of its target");

  world.emplace(log_);
  const Handle<GameObject> successor = &world->CreateObject("Second");
  // With slot, generation and address all matching, the handle needs something more to notice that
  // its world was replaced.
  ASSERT_EQ(successor.Id(), outlived.Id()) << "the new world hands out the same first slot";
  EXPECT_FALSE(successor == outlived);
  EXPECT_DEATH(static_cast<void>(outlived.Get()), "outlived the world of its target");
  EXPECT_DEATH(static_cast<void>(static_cast<bool>(copy)), "outlived the world of its target");
}

TEST_F(HandleTest, EmptyHandlesReadAsNull) {
  const Handle<GameObject> none;
  const Handle<GameObject> null = nullptr;
  EXPECT_FALSE(none);
  EXPECT_FALSE(null);
  EXPECT_TRUE(none == null);
  // The cast gives a null pointer of the target's type, as a failed lookup would, rather than the
  // nullptr literal.
  EXPECT_EQ(Handle<Probe>(static_cast<Probe*>(nullptr)).Get(), nullptr);
}

}  // namespace
}  // namespace platform
