// Deferred destruction: of objects with their children and components, of
// single components, and what farewell hooks may still do.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using coretest::Hook;
using coretest::Journal;
using coretest::Marker;
using coretest::Probe;
using coretest::TakeJournal;
using coretest::Without;
using Entries = std::vector<std::string>;

// One frame at 60 frames a second.
constexpr double kFrame = 1.0 / 60.0;

// The world is built on the log, so the log is declared first and outlives it. Tests read the
// order of events from the journal that the probes write to.
class DestructionTest : public testing::Test {
 protected:
  // The journal is shared by all tests in the process, so entries left by an earlier one are
  // dropped before this test makes its first probe.
  DestructionTest() { Journal().clear(); }

  Probe& AddProbe(std::string name, Transform* parent = nullptr) {
    return world_.CreateObject(std::move(name), parent).AddComponent<Probe>();
  }
  // Runs a frame and then forgets the set-up hooks, so a test sees only what follows.
  void Settle() {
    world_.Frame(kFrame);
    TakeJournal();
  }
  void Frame() { world_.Frame(kFrame); }

  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
};

// Destroy only marks, and the removal waits for the end of the frame. The test looks at both sides
// of that gap: from a hook in the middle of the frame, and after the frame is over.
TEST_F(DestructionTest, ObjectGoesAtTheEndOfTheFrameWithItsChildrenAndComponents) {
  Probe& a = AddProbe("A");
  Probe& a1 = AddProbe("A1", &a.GetTransform());
  Probe& b = AddProbe("B");
  AddProbe("C");
  Settle();
  const std::size_t before = world_.ObjectCount();
  // Handles are used because they can still be asked after the objects are freed, when the
  // references above would dangle.
  const Handle<GameObject> objectA = &a.GetGameObject();
  const Handle<GameObject> childA1 = &a1.GetGameObject();
  const Handle<Probe> probeA = &a;

  // B destroys A, which has had its turn this frame, and C, which has not.
  b.On(Hook::Frame, [this, objectA, childA1](Probe& self) {
    // A and A1 have run their Frame hook by now and C has not, so the journal shows that a doomed
    // object gets no further turns wherever it stands in the order.
    world_.Destroy(*world_.Find("A"));
    world_.Destroy(*world_.Find("C"));
    self.Note(objectA ? "A still there" : "A gone");
    self.Note(objectA->IsBeingDestroyed() && childA1->IsBeingDestroyed() ? "A going" : "A staying");
    self.Note(world_.Find("A") == nullptr && world_.Find("A/A1") == nullptr ? "A not found" : "A found");
    self.Note(objectA->GetComponent<Probe>() == nullptr ? "no probe on A" : "probe on A");
  });
  Frame();
  // A and A1 lose their LateFrame and C both of its turns. All Disabled hooks run before the first
  // Destroyed hook, and a parent comes before its child in each round.
  EXPECT_EQ(TakeJournal(), (Entries{"A:Frame", "A1:Frame", "B:Frame", "B:A still there", "B:A going", "B:A not found",
                                    "B:no probe on A", "B:LateFrame", "A:Disabled", "A1:Disabled", "C:Disabled",
                                    "A:Destroyed", "A1:Destroyed", "C:Destroyed"}));
  EXPECT_FALSE(objectA);
  EXPECT_FALSE(childA1);
  EXPECT_FALSE(probeA);
  // Components count as well: three objects, A, A1 and C, and a probe on each make six.
  EXPECT_EQ(world_.ObjectCount(), before - 6);
  EXPECT_EQ(world_.ActiveScene().Roots().size(), 1u);

  // The hook is replaced before the next frame, as it would dereference what Find returns for A,
  // which is now null.
  b.On(Hook::Frame, [](Probe&) {});
  Frame();
  EXPECT_EQ(TakeJournal(), (Entries{"B:Frame", "B:LateFrame"}));
}

TEST_F(DestructionTest, AfterDestroyIsAskedOnlyTheFarewellHooksRun) {
  Probe& a = AddProbe("A");
  // The call is due without delay, yet no Ping may show up in the journal, since the object is
  // doomed before the frame that would make it.
  a.Invoke("Ping", 0.0f);
  world_.Destroy(a.GetGameObject());
  world_.Destroy(a.GetGameObject());  // twice is once
  // On a living object these switches would add Disabled and Enabled entries. Here the journal
  // must show a single Disabled, the farewell one.
  a.GetGameObject().SetActive(false);
  a.GetGameObject().SetActive(true);
  a.SetEnabled(false);
  a.SetEnabled(true);
  Frame();
  EXPECT_EQ(TakeJournal(), (Entries{"A:Created", "A:Enabled", "A:Disabled", "A:Destroyed"}));
}

TEST_F(DestructionTest, ASingleComponentGoesAloneAtTheEndOfTheFrame) {
  GameObject& object = world_.CreateObject("X");
  Probe& first = object.AddComponent<Probe>();
  // Both probes sit on one object, so they need labels of their own to be told apart in the
  // journal.
  first.label = "P1";
  Probe& second = object.AddComponent<Probe>();
  second.label = "P2";
  Settle();
  const Handle<Probe> gone = &first;

  world_.Destroy(first);
  EXPECT_EQ(object.GetComponent<Probe>(), &second);  // already out of lookups
  Frame();
  // P1 misses the whole frame, though its farewell hooks come only at the end of it, after the
  // last turn of P2.
  EXPECT_EQ(TakeJournal(), (Entries{"P2:Frame", "P2:LateFrame", "P1:Disabled", "P1:Destroyed"}));
  EXPECT_FALSE(gone);
  ASSERT_EQ(object.Components().size(), 1u);
  EXPECT_EQ(object.Components()[0], &second);
  EXPECT_FALSE(object.IsBeingDestroyed());
}

TEST_F(DestructionTest, AComponentDestroyedBeforeItsFirstFrameNeverStarts) {
  Probe& probe = AddProbe("P");
  world_.Destroy(probe);
  Frame();
  // The probe was enabled when it was added, so it is owed a Disabled before its Destroyed. What
  // it never gets is FirstFrame.
  EXPECT_EQ(TakeJournal(), (Entries{"P:Created", "P:Enabled", "P:Disabled", "P:Destroyed"}));
}

TEST_F(DestructionTest, ChildAndParentDestroyedInEitherOrderInOneFrame) {
  // Both rounds share one world, so the second also relies on the first having left no roots
  // behind.
  for (bool childFirst : {true, false}) {
    SCOPED_TRACE(childFirst ? "child first" : "parent first");
    Probe& parent = AddProbe("Parent");
    Probe& child = AddProbe("Child", &parent.GetTransform());
    AddProbe("Grandchild", &child.GetTransform());
    Settle();
    const Handle<GameObject> parentHandle = &parent.GetGameObject();
    const std::size_t before = world_.ObjectCount();

    world_.Destroy(childFirst ? child.GetGameObject() : parent.GetGameObject());
    world_.Destroy(childFirst ? parent.GetGameObject() : child.GetGameObject());
    Frame();
    const Entries farewells = Without(TakeJournal(), {"Frame", "LateFrame"});
    // Three objects with one Disabled and one Destroyed each. A child doomed both by its own call
    // and through its parent must not say farewell twice.
    EXPECT_EQ(farewells.size(), 6u);
    for (const char* name : {"Parent", "Child", "Grandchild"}) {
      EXPECT_EQ(std::count(farewells.begin(), farewells.end(), std::string(name) + ":Destroyed"), 1) << name;
    }
    EXPECT_FALSE(parentHandle);
    EXPECT_EQ(world_.ObjectCount(), before - 6);
    EXPECT_TRUE(world_.ActiveScene().Roots().empty());
  }
}

TEST_F(DestructionTest, AFarewellHookMayDestroyMoreAndThoseGoInTheSameFrame) {
  Probe& a = AddProbe("A");
  AddProbe("B");
  Settle();
  // B is still alive when this runs, in the middle of the removal at the end of the frame. The
  // removal has to go on until nothing newly doomed is left, or B would last into the next frame.
  a.On(Hook::Destroyed, [this](Probe&) { world_.Destroy(*world_.Find("B")); });
  world_.Destroy(a.GetGameObject());
  Frame();
  EXPECT_EQ(Without(TakeJournal(), {"Frame", "LateFrame"}),
            (Entries{"A:Disabled", "A:Destroyed", "B:Disabled", "B:Destroyed"}));
  EXPECT_TRUE(world_.ActiveScene().Roots().empty());
}

TEST_F(DestructionTest, WhatAFarewellHookMakesOnItsDyingObjectGoesWithIt) {
  // A debris spawner that adds to itself when it goes: nothing it adds may
  // outlive the object it was added to.
  Probe& a = AddProbe("A");
  Probe& shard = AddProbe("Shard");
  Settle();
  // The additions come at both stages of the farewell: a child object while A is being disabled,
  // then a component and a copied child while it is being destroyed.
  a.On(Hook::Disabled, [this](Probe& self) {
    world_.CreateObject("Debris", &self.GetTransform()).AddComponent<Probe>();
  });
  a.On(Hook::Destroyed, [this, &shard](Probe& self) {
    self.GetGameObject().AddComponent<Marker>();
    world_.Instantiate(shard.GetGameObject(), &self.GetTransform());
  });
  world_.Destroy(a.GetGameObject());
  Frame();
  // Nothing that was added writes an entry, not even Created: it is freed with A without ever
  // having been set up.
  EXPECT_EQ(Without(TakeJournal(), {"Frame", "LateFrame"}), (Entries{"A:Disabled", "A:Destroyed"}));
  EXPECT_EQ(world_.FindFirst<Marker>(), nullptr);
  EXPECT_EQ(world_.ActiveScene().Roots(), std::vector<GameObject*>{&shard.GetGameObject()});
  EXPECT_EQ(world_.ObjectCount(), 2u);  // the shard and its probe
  Frame();
  EXPECT_EQ(TakeJournal(), (Entries{"Shard:Frame", "Shard:LateFrame"}));
}

TEST_F(DestructionTest, AnObjectPutUnderADoomedOneGoesWithItThroughItsFarewellHooks) {
  // A splat stuck to a prop that a shot has just broken.
  Probe& prop = AddProbe("Prop");
  AddProbe("Bystander");
  Settle();
  world_.Destroy(prop.GetGameObject());
  // The splat is made as a root of its own after the prop was doomed, so it is set up normally and
  // only then moved under the prop.
  Probe& splat = AddProbe("Splat");
  splat.GetTransform().SetParent(&prop.GetTransform(), true);
  Frame();
  // The splat still gets its FirstFrame in the prop's last frame. Having been set up, it is also
  // owed both farewell hooks, each right after the prop's.
  EXPECT_EQ(Without(TakeJournal(), {"Frame", "LateFrame"}),
            (Entries{"Splat:Created", "Splat:Enabled", "Splat:FirstFrame", "Prop:Disabled", "Splat:Disabled",
                     "Prop:Destroyed", "Splat:Destroyed"}));
  Frame();
  EXPECT_EQ(TakeJournal(), (Entries{"Bystander:Frame", "Bystander:LateFrame"})) << "nothing of the splat is left";
}

TEST_F(DestructionTest, AFarewellHookMayMakeNewObjectsElsewhere) {
  Probe& a = AddProbe("A");
  Settle();
  // The new object has no tie to the dying one, so it is set up at once, inside the removal, but
  // waits for the next frame to start.
  a.On(Hook::Destroyed, [this](Probe&) { AddProbe("Explosion"); });
  world_.Destroy(a.GetGameObject());
  Frame();
  EXPECT_EQ(Without(TakeJournal(), {"Frame", "LateFrame"}),
            (Entries{"A:Disabled", "A:Destroyed", "Explosion:Created", "Explosion:Enabled"}));
  Frame();
  EXPECT_EQ(TakeJournal(), (Entries{"Explosion:FirstFrame", "Explosion:Frame", "Explosion:LateFrame"}));
}

TEST_F(DestructionTest, DestroyedInactiveObjectsAreFreedWithoutHooks) {
  GameObject& shelf = world_.CreateObject("Shelf");
  // The shelf is switched off before the probe is added, so the probe is never set up. Without a
  // Created there is no farewell either, only the freeing.
  shelf.SetActive(false);
  shelf.AddComponent<Probe>();
  const Handle<GameObject> handle = &shelf;
  world_.Destroy(shelf);
  Frame();
  EXPECT_EQ(TakeJournal(), Entries{});
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace platform
