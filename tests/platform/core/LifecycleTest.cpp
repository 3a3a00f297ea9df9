// The order of a component's hooks across frames: set-up, the frame's steps,
// activation and enabling. Destruction has its own file.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"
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

// One fixed step of physics per frame, so the frame's steps all show.
constexpr double kFrame = 0.02;

// The entry is taken by value so that it lives in the coroutine's own frame: the line after
// co_await runs when the caller's temporary string is long gone.
Routine NoteNextFrame(std::string entry) {
  co_await NextFrame();
  Journal().push_back(std::move(entry));
}

// A class with an OnFrame of its own and nothing else; what derives from it
// inherits that hook.
class Ticker : public Component {
 public:
  static void Describe(TypeBuilder<Ticker>& type) { type.Name("Ticker"); }

 private:
  void OnFrame() override { Journal().push_back(GetGameObject().Name() + ":Tick"); }
};

// Overrides no hook itself, so a world that looked only at a class's own overrides would drop it
// from the frame, and its "Tick" entry would be missing.
class QuietTicker final : public Ticker {
 public:
  static void Describe(TypeBuilder<QuietTicker>& type) { type.Name("QuietTicker"); }
};

// Only an OnLateFrame.
class LateTicker final : public Component {
 public:
  static void Describe(TypeBuilder<LateTicker>& type) { type.Name("LateTicker"); }

 private:
  void OnLateFrame() override { Journal().push_back(GetGameObject().Name() + ":LateTick"); }
};

// Gives each test a world with an empty journal. The log is declared before the world, which is
// built on it, so it is also destroyed after it.
class LifecycleTest : public testing::Test {
 protected:
  // The previous test's world is torn down after that test's last look at the journal and writes
  // its Disabled and Destroyed entries then, so they are thrown away here.
  LifecycleTest() { Journal().clear(); }

  // The object is live at once: Created and Enabled have already run when this returns, so an
  // action set on the result can only catch later hooks.
  Probe& AddProbe(std::string name, Transform* parent = nullptr) {
    return world_.CreateObject(std::move(name), parent).AddComponent<Probe>();
  }
  // A probe on an object that is not live yet, so that hooks of its set-up can
  // be given actions; BringToLife starts it.
  Probe& StageProbe(std::string name, Transform* parent = nullptr) {
    return world_.CreateStagedObject(std::move(name), world_.ActiveScene(), parent).AddComponent<Probe>();
  }
  void Frame() { world_.Frame(kFrame); }

  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
};

TEST_F(LifecycleTest, EachHookRunsAtItsStepOfTheFrame) {
  for (const auto& [stage, name] :
       {std::pair{FrameStage::FixedStep, "FixedStep"}, {FrameStage::Interface, "Interface"},
        {FrameStage::Tweens, "Tweens"}, {FrameStage::Animation, "Animation"}, {FrameStage::Effects, "Effects"}}) {
    world_.AddSystem(stage, std::make_unique<coretest::StageNoter>(name));
  }
  Probe& a = AddProbe("A");
  AddProbe("A1", &a.GetTransform());
  Probe& b = AddProbe("B");
  // Set-up runs inside AddProbe, each object finishing Created and Enabled before the next is
  // made; FirstFrame waits for a frame.
  EXPECT_EQ(TakeJournal(), (Entries{"A:Created", "A:Enabled", "A1:Created", "A1:Enabled", "B:Created", "B:Enabled"}));

  // The routine and the call with no delay both fall due in the coming frame, after every probe's
  // Frame hook and before the Tweens systems.
  b.StartRoutine(NoteNextFrame("B:routine"));
  b.Invoke("Ping", 0.0f);
  // A's LateFrame comes before A1's, so A1 loses its own, yet its Disabled and Destroyed wait
  // until after the Effects systems. The action runs again in the second frame, when A1 is gone,
  // hence the null check.
  a.On(Hook::LateFrame, [this](Probe& self) {
    if (Transform* child = self.GetTransform().Find("A1")) world_.Destroy(child->GetGameObject());
  });
  Frame();
  EXPECT_EQ(TakeJournal(), (Entries{
                               "system:FixedStep",
                               "A:FirstFrame", "A1:FirstFrame", "B:FirstFrame",
                               "system:Interface",
                               "A:Frame", "A1:Frame", "B:Frame",
                               "B:routine", "B:Ping", "system:Tweens",
                               "system:Animation",
                               "A:LateFrame", "B:LateFrame",  // A1 is being destroyed by then
                               "system:Effects",
                               "A1:Disabled", "A1:Destroyed",
                           }));

  Frame();
  // Without matches the whole hook name after the colon, so a repeated FirstFrame would not be
  // filtered out with Frame and would fail the comparison.
  EXPECT_EQ(Without(TakeJournal(), {"Frame", "LateFrame"}), (Entries{"system:FixedStep", "system:Interface",
                                                                     "system:Tweens", "system:Animation",
                                                                     "system:Effects"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringAFrameIsSetUpAtOnceAndStartsAtTheNextFirstFrameStep) {
  Probe& a = AddProbe("A");
  AddProbe("B");
  // Late is made in the middle of A's Frame hook, so its set-up entries land before B:Frame. It
  // gets neither Frame nor LateFrame in that frame, although the LateFrame step is still to come.
  a.On(Hook::Frame, [this](Probe&) {
    if (world_.GetTime().FrameCount() == 1) AddProbe("Late");
  });
  TakeJournal();

  Frame();
  EXPECT_EQ(TakeJournal(), (Entries{"A:FirstFrame", "B:FirstFrame", "A:Frame", "Late:Created", "Late:Enabled",
                                    "B:Frame", "A:LateFrame", "B:LateFrame"}));
  Frame();
  // Late's FirstFrame runs ahead of every Frame hook of the second frame, and from then on it
  // takes its turn after A and B, in order of creation.
  EXPECT_EQ(TakeJournal(), (Entries{"Late:FirstFrame", "A:Frame", "B:Frame", "Late:Frame", "A:LateFrame",
                                    "B:LateFrame", "Late:LateFrame"}));
}

TEST_F(LifecycleTest, ComponentMadeDuringTheFirstFrameStepStartsInTheSameStep) {
  Probe& a = AddProbe("A");
  AddProbe("B");
  // A probe made during this step joins the end of the same step: Spawned starts after B, and
  // Grandchild, made by Spawned, after that. Both then take part in this frame's Frame step,
  // unlike an object made during the Frame step itself.
  a.On(Hook::FirstFrame, [this](Probe&) {
    Probe& spawned = AddProbe("Spawned");
    spawned.On(Hook::FirstFrame, [this](Probe&) { AddProbe("Grandchild"); });
  });
  TakeJournal();

  Frame();
  EXPECT_EQ(Without(TakeJournal(), {"LateFrame"}),
            (Entries{"A:FirstFrame", "Spawned:Created", "Spawned:Enabled", "B:FirstFrame", "Spawned:FirstFrame",
                     "Grandchild:Created", "Grandchild:Enabled", "Grandchild:FirstFrame", "A:Frame", "B:Frame",
                     "Spawned:Frame", "Grandchild:Frame"}));
}

TEST_F(LifecycleTest, ALoadedTreeIsSetUpObjectByObjectWithEveryCompanionAlreadyThere) {
  Probe& a = StageProbe("A");
  StageProbe("A1", &a.GetTransform());
  Probe& b = StageProbe("B");
  // Runs within A's Created, before any hook of B, and still expects to find B with its probe.
  // Hooks may therefore look up companions from the same load, but not count on their set-up
  // having run.
  a.On(Hook::Created, [this](Probe& self) {
    const GameObject* later = world_.Find("B");
    self.Note(later != nullptr && later->GetComponent<Probe>() != nullptr ? "sees B" : "misses B");
  });
  EXPECT_EQ(TakeJournal(), Entries{});  // staged objects run no hook

  // Only the roots are passed; A1 is brought to life with its parent, before B.
  world_.BringToLife({&a.GetGameObject(), &b.GetGameObject()});
  EXPECT_EQ(TakeJournal(),
            (Entries{"A:Created", "A:sees B", "A:Enabled", "A1:Created", "A1:Enabled", "B:Created", "B:Enabled"}));
  Frame();
  EXPECT_EQ(Without(TakeJournal(), {"Frame", "LateFrame"}), (Entries{"A:FirstFrame", "A1:FirstFrame", "B:FirstFrame"}));
}

TEST_F(LifecycleTest, DeactivatingAnObjectDisablesItsTreeAndReactivatingEnablesItWithoutASecondSetUp) {
  Probe& parent = AddProbe("P");
  Probe& child = AddProbe("C", &parent.GetTransform());
  Frame();
  TakeJournal();

  // The hooks run inside SetActive, the parent's before the child's, with no frame needed.
  parent.GetGameObject().SetActive(false);
  EXPECT_EQ(TakeJournal(), (Entries{"P:Disabled", "C:Disabled"}));
  // The child's own switches, ActiveSelf and Enabled, stay on; only the answers that take the
  // parent into account turn false.
  EXPECT_TRUE(child.GetGameObject().ActiveSelf());
  EXPECT_FALSE(child.GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(child.IsActiveAndEnabled());
  EXPECT_TRUE(child.Enabled());
  Frame();
  EXPECT_EQ(TakeJournal(), Entries{});

  parent.GetGameObject().SetActive(true);
  EXPECT_EQ(TakeJournal(), (Entries{"P:Enabled", "C:Enabled"}));
  EXPECT_TRUE(child.IsActiveAndEnabled());
  Frame();
  // No FirstFrame here: it was spent in the frame before the deactivation and is not given again.
  EXPECT_EQ(TakeJournal(), (Entries{"P:Frame", "C:Frame", "P:LateFrame", "C:LateFrame"}));

  // A child switched off itself stays off while its parent goes off and on.
  child.GetGameObject().SetActive(false);
  parent.GetGameObject().SetActive(false);
  parent.GetGameObject().SetActive(true);
  // C is already off when P goes off and on, so it gets no second Disabled, and P's return does
  // not enable it.
  EXPECT_EQ(TakeJournal(), (Entries{"C:Disabled", "P:Disabled", "P:Enabled"}));
  EXPECT_FALSE(child.GetGameObject().ActiveInHierarchy());
}

TEST_F(LifecycleTest, ComponentsOfAnInactiveObjectAreNotSetUpUntilItIsActivated) {
  GameObject& root = world_.CreateObject("R");
  // Switched off before any component is added, so the root's probe, and the child's under it, are
  // made without a hook. Frames passing do not set them up either; activation does.
  root.SetActive(false);
  root.AddComponent<Probe>();
  AddProbe("Child", &root.GetTransform());
  Frame();
  Frame();
  EXPECT_EQ(TakeJournal(), Entries{});

  root.SetActive(true);
  EXPECT_EQ(TakeJournal(), (Entries{"R:Created", "R:Enabled", "Child:Created", "Child:Enabled"}));
  Frame();
  EXPECT_EQ(Without(TakeJournal(), {"Frame", "LateFrame"}), (Entries{"R:FirstFrame", "Child:FirstFrame"}));
}

TEST_F(LifecycleTest, MovingUnderAnInactiveParentDisablesAndMovingBackEnables) {
  GameObject& shelf = world_.CreateObject("Shelf");
  shelf.SetActive(false);
  Probe& probe = AddProbe("Item");
  TakeJournal();

  // The item's own switch is untouched: the inactive parent alone disables it, inside the
  // SetParent call. The shelf has no component, so it adds no entries.
  probe.GetTransform().SetParent(&shelf.GetTransform());
  EXPECT_EQ(TakeJournal(), Entries{"Item:Disabled"});
  probe.GetTransform().SetParent(nullptr);
  EXPECT_EQ(TakeJournal(), Entries{"Item:Enabled"});
}

TEST_F(LifecycleTest, ADisabledComponentGetsNoFrameHooksUntilEnabled) {
  Probe& probe = AddProbe("P");
  // Disabled after set-up but before its first frame, so FirstFrame is held back until the first
  // frame in which the probe is enabled.
  probe.SetEnabled(false);
  EXPECT_EQ(TakeJournal(), (Entries{"P:Created", "P:Enabled", "P:Disabled"}));
  EXPECT_FALSE(probe.IsActiveAndEnabled());
  Frame();
  EXPECT_EQ(TakeJournal(), Entries{});

  probe.SetEnabled(true);
  probe.SetEnabled(true);  // no change, no hook
  EXPECT_EQ(TakeJournal(), Entries{"P:Enabled"});
  Frame();
  EXPECT_EQ(TakeJournal(), (Entries{"P:FirstFrame", "P:Frame", "P:LateFrame"}));

  probe.SetEnabled(false);
  Frame();
  probe.SetEnabled(true);
  Frame();
  // The second time round, enabling brings back Frame and LateFrame but not FirstFrame, and the
  // frame spent disabled leaves no entry.
  EXPECT_EQ(TakeJournal(), (Entries{"P:Disabled", "P:Enabled", "P:Frame", "P:LateFrame"}));
}

TEST_F(LifecycleTest, ADisabledComponentOnAnActivatedObjectIsCreatedButNotEnabled) {
  GameObject& object = world_.CreateObject("P");
  object.SetActive(false);
  Probe& probe = object.AddComponent<Probe>();
  // Created needs only an active object, while Enabled needs the component switched on as well. As
  // Enabled never ran, there is no Disabled to match it.
  probe.SetEnabled(false);
  object.SetActive(true);
  EXPECT_EQ(TakeJournal(), Entries{"P:Created"});
  EXPECT_FALSE(probe.IsActiveAndEnabled());
}

TEST_F(LifecycleTest, AHookThatDisablesItsOwnComponentIsToldOnDisabled) {
  Probe& probe = StageProbe("P");
  // Set on a staged probe because a live one has passed Enabled before an action can be given. The
  // probe is off again before the frame, so not even FirstFrame comes.
  probe.On(Hook::Enabled, [](Probe& self) { self.SetEnabled(false); });
  world_.BringToLife({&probe.GetGameObject()});
  EXPECT_EQ(TakeJournal(), (Entries{"P:Created", "P:Enabled", "P:Disabled"}));
  EXPECT_FALSE(probe.IsActiveAndEnabled());
  Frame();
  EXPECT_EQ(TakeJournal(), Entries{});
}

TEST_F(LifecycleTest, ComponentsWithoutAFrameHookAreLeftOutAndTheOthersKeepTheirOrder) {
  AddProbe("A");
  // Marker has no hooks at all, and the objects after it have one or both; leaving out the idle
  // ones must not shift the rest from their order of creation.
  world_.CreateObject("Plain").AddComponent<Marker>();
  world_.CreateObject("Inherits").AddComponent<QuietTicker>();
  world_.CreateObject("Late").AddComponent<LateTicker>();
  Ticker& waiting = world_.CreateObject("Waiting").AddComponent<Ticker>();
  waiting.SetEnabled(false);
  AddProbe("B");
  TakeJournal();

  for (int frame = 0; frame < 3; ++frame) {
    // Enabled only after the others' empty hooks have been found out.
    if (frame == 2) waiting.SetEnabled(true);
    Frame();
    Entries expected{"A:Frame", "Inherits:Tick", "B:Frame", "A:LateFrame", "Late:LateTick", "B:LateFrame"};
    // Waiting was made between Inherits and B, so its tick belongs at index 2, after A:Frame and
    // Inherits:Tick, even though it is the last to be enabled.
    if (frame == 2) expected.insert(expected.begin() + 2, "Waiting:Tick");
    EXPECT_EQ(Without(TakeJournal(), {"FirstFrame"}), expected) << "frame " << frame;
  }
}

TEST_F(LifecycleTest, ComponentsMadeOrEndedByAFrameHookKeepTheFrameOrder) {
  Probe& a = AddProbe("A");
  world_.CreateObject("Plain").AddComponent<Marker>();
  Probe& b = AddProbe("B");
  AddProbe("C");
  TakeJournal();
  // In the first frame, while the lists still hold the hookless: a hookless
  // and a hooked component join, and one that has not run yet is ended.
  a.On(Hook::Frame, [this, &b](Probe&) {
    // The action runs in every frame, but B is destroyed at the end of the first, so the captured
    // reference must not be used after that.
    if (world_.GetTime().FrameCount() != 1) return;
    world_.CreateObject("NewPlain").AddComponent<Marker>();
    world_.CreateObject("New").AddComponent<Ticker>();
    world_.Destroy(b.GetGameObject());
  });
  Frame();
  // B is marked for destruction before its turn and gets neither Frame nor LateFrame, only its
  // ending at the end of the frame. New does not tick until the next frame, after C.
  EXPECT_EQ(Without(TakeJournal(), {"FirstFrame"}),
            (Entries{"A:Frame", "C:Frame", "A:LateFrame", "C:LateFrame", "B:Disabled", "B:Destroyed"}));
  Frame();
  EXPECT_EQ(Without(TakeJournal(), {"FirstFrame"}), (Entries{"A:Frame", "C:Frame", "New:Tick", "A:LateFrame",
                                                             "C:LateFrame"}));
}

// Uses no fixture, since the world has to end inside the test for its last entries to be read.
TEST(LifecycleEndTest, DestroyingTheWorldDisablesThenDestroysEverything) {
  Journal().clear();
  {
    Log log(Log::Options{.toStandardError = false, .capture = true});
    World world(log);
    GameObject& a = world.CreateObject("A");
    a.AddComponent<Probe>();
    world.CreateObject("A1", &a.GetTransform()).AddComponent<Probe>();
    world.CreateObject("B").AddComponent<Probe>();
    world.Frame(kFrame);
    // Empties the journal while the world still stands, so what is read after the block comes from
    // its destruction alone.
    TakeJournal();
  }
  // Everything is disabled before anything is destroyed, so an OnDisabled can run while the other
  // components still exist. Destroying a single object during a frame gives that object's two
  // hooks together.
  EXPECT_EQ(TakeJournal(),
            (Entries{"A:Disabled", "A1:Disabled", "B:Disabled", "A:Destroyed", "A1:Destroyed", "B:Destroyed"}));
}

}  // namespace
}  // namespace platform
