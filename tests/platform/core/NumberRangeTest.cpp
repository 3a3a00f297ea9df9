// What a field's description says it may hold: the range a loaded value must
// lie in, the unit it is counted in and the value it starts with, and the
// messages a file outside the range gets.

#include "platform/core/NumberRange.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/NoReferences.h"
#include "platform/core/TreeDump.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// A launcher whose every number field is bounded a different way.
class Launcher : public Component {
 public:
  static void Describe(TypeBuilder<Launcher>& type) {
    type.Name("Launcher")
        .Field("shells", &Launcher::shells).Range(0, 5)
        .Field("charges", &Launcher::charges).Range(0, 5).Whole()
        .Field("reload", &Launcher::reload).Above(0).Unit("s")
        .Field("elevation", &Launcher::elevation).AtLeast(-10).Below(90).Unit("degrees")
        .Field("crew", &Launcher::crew).AtMost(4)
        .Field("label", &Launcher::label);
  }

  int shells = 2;
  float charges = 3.0f;
  float reload = 1.5f;
  float elevation = 0.0f;
  int crew = 1;
  std::string label = "mortar";
};

struct LoadCase {
  const char* field;
  nlohmann::json value;
  const char* refused;  // the message, or "" when the value loads
};

class NumberRangeTest : public testing::Test {
 protected:
  NumberRangeTest() : type_(world_.Types().Register<Launcher>()) {}

  Log log_{Log::Options{.toStandardError = false}};
  World world_{log_};
  const TypeInfo& type_;
};

TEST_F(NumberRangeTest, AValueOutsideItsFieldsRangeIsRefusedNamingTheRange) {
  const std::vector<LoadCase> cases = {
      {"shells", 0, ""},
      {"shells", 5, ""},
      {"shells", 7, "expected an integer from 0 to 5, got 7"},
      {"shells", -1, "expected an integer from 0 to 5, got -1"},
      {"shells", "two", "expected an integer from 0 to 5, got \"two\""},
      {"shells", 2.5, "expected an integer from 0 to 5, got 2.5"},
      {"charges", 4, ""},
      {"charges", 4.0, ""},
      {"charges", 2.5, "expected a whole number from 0 to 5, got 2.5"},
      {"charges", 6, "expected a whole number from 0 to 5, got 6"},
      {"charges", true, "expected a whole number from 0 to 5, got true"},
      {"reload", 0.25, ""},
      {"reload", 0, "expected a number more than 0 s, got 0"},
      {"elevation", -10, ""},
      {"elevation", 89.5, ""},
      {"elevation", 90, "expected a number at least -10 and less than 90 degrees, got 90"},
      {"elevation", -10.5, "expected a number at least -10 and less than 90 degrees, got -10.5"},
      {"crew", -3, ""},
      {"crew", 5, "expected an integer at most 4, got 5"},
      {"label", "howitzer", ""},
  };
  NoReferences references;
  for (const LoadCase& load : cases) {
    SCOPED_TRACE(std::string(load.field) + " = " + load.value.dump());
    Launcher launcher;
    const FieldInfo& field = *type_.FindField(load.field);
    try {
      field.Load(launcher, load.value, references);
      EXPECT_EQ(std::string(load.refused), "") << "loaded";
      EXPECT_EQ(field.Save(launcher), load.value);
    } catch (const FieldError& error) {
      EXPECT_EQ(std::string(error.what()), load.refused);
      EXPECT_EQ(error.Pointer(), "");
    }
  }
}

TEST_F(NumberRangeTest, TheDescriptionSaysWhatEachFieldTakesAndStartsWith) {
  EXPECT_EQ(type_.FindField("shells")->Expected(), "an integer from 0 to 5");
  EXPECT_EQ(type_.FindField("label")->Expected(), "a string");
  EXPECT_FALSE(type_.FindField("label")->Range().LimitsAnything());
  EXPECT_TRUE(type_.FindField("reload")->Range().Admits(0.001));
  EXPECT_EQ(type_.FindField("reload")->Unit(), "s");
  EXPECT_EQ(type_.FindField("crew")->Unit(), "");

  // A default is the freshly made component's value, whatever a live one holds since.
  Launcher& launcher = world_.CreateObject("Battery").AddComponent<Launcher>();
  launcher.shells = 4;
  launcher.label = "howitzer";
  EXPECT_EQ(type_.FindField("shells")->Default(), nlohmann::json(2));
  EXPECT_EQ(type_.FindField("charges")->Default(), nlohmann::json(3.0f));
  EXPECT_EQ(type_.FindField("label")->Default(), nlohmann::json("mortar"));
}

TEST_F(NumberRangeTest, ThePrintedTreeGivesEachFieldItsUnit) {
  world_.CreateObject("Battery").AddComponent<Launcher>();
  std::ostringstream tree;
  TreeDump::Write(world_, tree);
  EXPECT_NE(tree.str().find(" shells=2 charges=3.0 reload=1.5 s elevation=0.0 degrees crew=1 label=\"mortar\"\n"),
            std::string::npos)
      << tree.str();
}

// A description whose own starting value lies outside its range is a mistake
// in the code, caught the first time the type is registered.
class Misdescribed : public Component {
 public:
  static void Describe(TypeBuilder<Misdescribed>& type) {
    type.Name("Misdescribed").Field("rounds", &Misdescribed::rounds).Range(1, 5);
  }
  int rounds = 0;
};

using NumberRangeDeathTest = NumberRangeTest;

TEST_F(NumberRangeDeathTest, ARangeThatRefusesItsOwnDefaultAsserts) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are compiled out of this build";
#else
  EXPECT_DEATH(world_.Types().Register<Misdescribed>(), "must admit the value its component starts with");
#endif
}

}  // namespace
}  // namespace platform
