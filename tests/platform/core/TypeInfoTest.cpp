// Component types describing themselves once, and operations called by name.

#include "platform/core/TypeInfo.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Probe.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using coretest::Journal;
using coretest::TakeJournal;
using Entries = std::vector<std::string>;

// Fields and operations a derived type takes over from its base.
class Weapon : public Component {
 public:
  float weight = 1.0f;
  void Drop() { Journal().push_back("Drop"); }
};

class Rifle : public Weapon {
 public:
  // Static, so it outlives each test and counts Describe runs across all worlds; the fixture sets
  // it back to zero before each test.
  static inline int describeCount = 0;

  // The chain's order is what FieldNames, OperationNames and the "it has:" list of a refused call
  // show, so reordering it breaks those expectations. Weapon has no Describe of its own: weight
  // and Drop are known to Rifle only because they are listed here through Weapon's member
  // pointers.
  static void Describe(TypeBuilder<Rifle>& type) {
    ++describeCount;
    type.Name("Rifle")
        .Field("zoom", &Rifle::zoom)
        .Field("rounds", &Rifle::rounds)
        .Field("weight", &Weapon::weight)
        .Operation("Fire", &Rifle::Fire)
        .Operation("Load", &Rifle::Load)
        .Operation("Zoom", &Rifle::Zoom)
        .Operation("Rename", &Rifle::Rename)
        .Operation("Safety", &Rifle::Safety)
        .Operation("Burst", &Rifle::Burst)
        .Operation("Drop", &Weapon::Drop);
  }

  float zoom = 4.0f;  // times
  int rounds = 5;

  void Fire() { Journal().push_back("Fire"); }
  void Load(int count) { Journal().push_back("Load " + std::to_string(count)); }
  void Zoom(float times) { Journal().push_back("Zoom " + std::to_string(times)); }
  void Rename(const std::string& name) { Journal().push_back("Rename " + name); }
  void Safety(bool on) { Journal().push_back(on ? "Safety on" : "Safety off"); }
  // The body runs inside the starting call up to its first wait, so "shot 1" is in the journal
  // before any frame has passed.
  Routine Burst() {
    for (int shot = 1; shot <= 3; ++shot) {
      Journal().push_back("shot " + std::to_string(shot));
      // Also waits after the last shot, so the routine counts as running for about 0.1 seconds
      // after "shot 3" and ends at roughly 0.3 seconds.
      co_await Wait(0.1f);
    }
  }
};

class Scope : public Component {
 public:
  static void Describe(TypeBuilder<Scope>& type) { type.Name("Scope"); }
};

class TypeInfoTest : public testing::Test {
 protected:
  TypeInfoTest() {
    Journal().clear();
    Rifle::describeCount = 0;
  }

  // Declared before the world that is built on it, so it is constructed first and destroyed last.
  // Captured lines can be compared exactly.
  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
};

TEST_F(TypeInfoTest, EachTypeIsDescribedOnceAndFoundByName) {
  const TypeInfo& first = world_.Types().Register<Rifle>();
  const TypeInfo& again = world_.Types().Register<Rifle>();
  world_.CreateObject("A").AddComponent<Rifle>();
  world_.CreateObject("B").AddComponent<Rifle>();
  // Scope is never registered by hand; adding the component is enough to make its name known to
  // the lookups below.
  world_.CreateObject("C").AddComponent<Scope>();

  EXPECT_EQ(&first, &again);
  EXPECT_EQ(Rifle::describeCount, 1);
  EXPECT_EQ(world_.Types().Find("Rifle"), &first);
  EXPECT_EQ(world_.Types().Find("Scope")->Name(), "Scope");
  EXPECT_EQ(world_.Types().Find("Shotgun"), nullptr);
  EXPECT_EQ(world_.Types().Names(), "Rifle, Scope");

  EXPECT_EQ(first.FieldNames(), "zoom, rounds, weight");
  EXPECT_EQ(first.OperationNames(), "Fire, Load, Zoom, Rename, Safety, Burst, Drop");
  EXPECT_EQ(world_.Types().Find("Scope")->OperationNames(), "none");
  EXPECT_EQ(first.FindOperation("Load")->parameter, OperationInfo::Parameter::Int);
  EXPECT_EQ(first.FindOperation("Rename")->parameter, OperationInfo::Parameter::String);
  EXPECT_EQ(first.FindField("nope"), nullptr);

  // A type's description belongs to its world: another world describes it again.
  Log otherLog(Log::Options{.toStandardError = false});
  // The count goes from 1 to 2 here, while the repeated registrations and the two added components
  // in the first world left it at 1.
  World other(otherLog);
  other.Types().Register<Rifle>();
  EXPECT_EQ(Rifle::describeCount, 2);
}

TEST_F(TypeInfoTest, FieldsReadAndWriteTheirMembersIncludingABasesOnes) {
  Rifle& rifle = world_.CreateObject("Rifle").AddComponent<Rifle>();
  rifle.weight = 3.5f;
  const TypeInfo& type = rifle.Type();
  // 4.0 and 3.5 have exact binary forms, so comparing the saved JSON numbers needs no tolerance.
  EXPECT_EQ(type.FindField("zoom")->Save(rifle), nlohmann::json(4.0f));
  EXPECT_EQ(type.FindField("weight")->Save(rifle), nlohmann::json(3.5f));
  EXPECT_EQ(type.FindField("rounds")->Expected(), "an integer");

  Rifle& copy = world_.CreateObject("Copy").AddComponent<Rifle>();
  // The copy starts with a weight of 1.0, so reading 3.5 afterwards shows that the base's field
  // went through the description like Rifle's own.
  for (const FieldInfo& field : type.Fields()) field.Copy(rifle, copy, {});
  EXPECT_EQ(copy.weight, 3.5f);
}

struct CallCase {
  const char* operation;
  Argument argument;
  const char* outcome;  // the journal entry, or the log line when refused
};

TEST_F(TypeInfoTest, CallsByNameTakeOnlyArgumentsThatFit) {
  // std::to_string prints a float with six decimals, hence "2.500000", and the integer 3 arrives
  // at Zoom as "3.000000".
  const std::vector<CallCase> accepted = {
      {"Fire", {}, "Fire"},
      {"Load", 7, "Load 7"},
      {"Zoom", 2.5f, "Zoom 2.500000"},
      {"Zoom", 3, "Zoom 3.000000"},  // an integer is a number too
      {"Rename", std::string("Hawk"), "Rename Hawk"},
      {"Safety", true, "Safety on"},
      {"Safety", false, "Safety off"},
      {"Drop", {}, "Drop"},
  };
  // Widening goes one way only: an integer fits a number, but 7.0 is refused for an integer
  // although it is whole, and 1 is refused for a boolean.
  const std::vector<CallCase> refused = {
      {"Fire", 1, "'Armoury/Rifle': Rifle.Fire takes nothing, not an integer"},
      {"Load", 7.0f, "'Armoury/Rifle': Rifle.Load takes an integer, not a number"},
      {"Load", {}, "'Armoury/Rifle': Rifle.Load takes an integer, not nothing"},
      {"Zoom", std::string("2"), "'Armoury/Rifle': Rifle.Zoom takes a number, not a string"},
      {"Rename", 3, "'Armoury/Rifle': Rifle.Rename takes a string, not an integer"},
      {"Safety", 1, "'Armoury/Rifle': Rifle.Safety takes a boolean, not an integer"},
      {"Jam", {},
       "'Armoury/Rifle': Rifle has no operation 'Jam' (it has: Fire, Load, Zoom, Rename, Safety, Burst, Drop)"},
  };
  // The parent is there so that the messages show the object's whole path, 'Armoury/Rifle', and
  // not just its own name.
  GameObject& armoury = world_.CreateObject("Armoury");
  Rifle& rifle = world_.CreateObject("Rifle", &armoury.GetTransform()).AddComponent<Rifle>();
  for (const CallCase& c : accepted) {
    SCOPED_TRACE(c.outcome);
    EXPECT_TRUE(world_.Call(rifle, c.operation, c.argument));
    EXPECT_EQ(TakeJournal(), Entries{c.outcome});
  }
  // Accepted calls must log nothing; the loop below compares the complete captured list and relies
  // on starting from an empty one.
  EXPECT_TRUE(log_.CapturedLines().empty());
  for (const CallCase& c : refused) {
    SCOPED_TRACE(c.outcome);
    EXPECT_FALSE(world_.Call(rifle, c.operation, c.argument));
    EXPECT_EQ(log_.CapturedLines(), Entries{c.outcome});
    // A refused call must not reach the method at all, so the journal stays empty.
    EXPECT_EQ(TakeJournal(), Entries{});
    // Without this the next case would find the earlier refusals in the list as well.
    log_.ClearCaptured();
  }
}

TEST_F(TypeInfoTest, AnOperationReturningARoutineIsStartedAsARoutineOfTheComponent) {
  Rifle& rifle = world_.CreateObject("Rifle").AddComponent<Rifle>();
  EXPECT_TRUE(world_.Call(rifle, "Burst"));
  EXPECT_EQ(TakeJournal(), Entries{"shot 1"});
  EXPECT_EQ(world_.RunningRoutineCount(), 1u);
  // Twenty frames of 1/60 second make about 0.33 seconds, enough for the three waits of 0.1
  // seconds to run out.
  for (int frame = 0; frame < 20; ++frame) world_.Frame(1.0 / 60.0);
  EXPECT_EQ(TakeJournal(), (Entries{"shot 2", "shot 3"}));
  EXPECT_EQ(world_.RunningRoutineCount(), 0u);

  // Ending with its owner like any routine.
  EXPECT_TRUE(world_.Call(rifle, "Burst"));
  rifle.GetGameObject().SetActive(false);
  EXPECT_EQ(world_.RunningRoutineCount(), 0u);
  EXPECT_TRUE(world_.Call(rifle, "Burst"));  // the call fits; the routine cannot start
  EXPECT_TRUE(log_.Captured("a routine cannot start while the object is inactive"));
  // Two calls were made since the last look but only the first left an entry: the one on the
  // inactive object did not even run up to its first wait.
  EXPECT_EQ(TakeJournal(), Entries{"shot 1"});
}

}  // namespace
}  // namespace platform
