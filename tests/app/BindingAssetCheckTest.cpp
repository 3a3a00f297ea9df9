// check-assets and the links a scene draws between its objects: a button's
// click, the argument it hands on, and a reference to a component. Each broken
// link is reported where it is written, with what was expected, and fails the check.

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/AssetCheck.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

// Holds bare pointers, so each one must point at a literal or at a string that lives until the
// tests have run. The c_str() of a temporary Menu(...) result would dangle by the time a test
// reads it.
struct BrokenLink {
  const char* name;
  const char* file;  // written into the extra asset folder
  const char* text;
  const char* reported;  // the whole line check-assets prints for it
};

// googletest finds this by argument-dependent lookup and prints the case's name when it shows the
// parameter; without it a failure shows the struct's raw bytes. It has to stay in the same
// namespace as BrokenLink to be found.
void PrintTo(const BrokenLink& link, std::ostream* out) { *out << link.name; }

class BindingAssetCheckTest : public testing::TestWithParam<BrokenLink> {};

// A start screen whose vibration switch sits on the menu object, as the shipped one does.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Menu", "components": [{"type": "VibroPref"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Toggle", "components": [{"type": "RectTransform"}, {"type": "Image"},
      {"type": "Button", "onClick": [BINDING]}]}]}]})";

// Puts the binding in as the only entry of the button's onClick list. Canvas is the second root,
// Toggle its first child and Button the third component there, so a broken binding is reported
// under /objects/1/children/0/components/2/onClick/0. Reordering kMenu changes that pointer in
// each expected line built on it.
std::string Menu(const std::string& binding) {
  std::string scene = kMenu;
  // 7 is the length of BINDING. If the marker were gone from kMenu, find would give npos and
  // replace would throw std::out_of_range.
  return scene.replace(scene.find("BINDING"), 7, binding);
}

TEST_P(BindingAssetCheckTest, IsReportedWithItsFileItsPointerAndWhatWasExpected) {
  const BrokenLink& link = GetParam();
  testsupport::TemporaryDirectory assets;
  assets.Write(link.file, link.text);
  std::ostringstream out;
  std::ostringstream err;

  // The check runs inside the test process, and its streams are kept apart: problems are expected
  // in err, the closing count in out.
  EXPECT_EQ(AssetCheck::Run(assets.Path(), out, err), 2);
  // Compares the whole text, not a part of it, so a second message that follows from the same
  // broken link fails the case too.
  EXPECT_EQ(err.str(), std::string(link.reported) + "\n");
  // The comma and space before the 1 keep a count such as 11 from matching, and the line break
  // after it rules out the plural.
  EXPECT_NE(out.str().find(", 1 problem\n"), std::string::npos) << out.str();
}

// The target exists but carries no VibroPref, which sits on Menu, so the pointer ends at component
// and not at target.
const std::string kOnTheToggle = Menu(
    R"({"target": {"ref": "Canvas/Toggle"}, "component": "VibroPref", "operation": "SetVibro", "argument": {"ref": "Canvas/Toggle"}})");
// Target and component both resolve here, which leaves the operation's name as the one thing to
// report.
const std::string kMisspelt =
    Menu(R"({"target": {"ref": "Menu"}, "component": "VibroPref", "operation": "SetVibration", "argument": {"ref": "Canvas/Toggle"}})");
// An argument of the wrong kind is reported at argument itself; one that names an unknown object,
// as in kNoSuchArgument, is reported one level deeper, at argument/ref.
const std::string kWrongArgument =
    Menu(R"({"target": {"ref": "Menu"}, "component": "VibroPref", "operation": "SetVibro", "argument": 1})");
const std::string kNoSuchArgument =
    Menu(R"({"target": {"ref": "Menu"}, "component": "VibroPref", "operation": "SetVibro", "argument": {"ref": "Canvas/Switch"}})");
// With no target there is nothing to look the component up on, and the expected text holds the
// missing target alone.
const std::string kNoSuchTarget =
    Menu(R"({"target": {"ref": "Main menu"}, "component": "VibroPref", "operation": "SetVibro", "argument": {"ref": "Canvas/Toggle"}})");

// The closing lambda turns each case's name into part of the test's name, so names must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Links, BindingAssetCheckTest,
    testing::Values(
        BrokenLink{"TargetWithoutTheComponent", "scenes/menu.json", kOnTheToggle.c_str(),
                   "scenes/menu.json: /objects/1/children/0/components/2/onClick/0/component: 'Canvas/Toggle' has no "
                   "VibroPref (its components: RectTransform, Image, Button)"},
        BrokenLink{"NoSuchOperation", "scenes/menu.json", kMisspelt.c_str(),
                   "scenes/menu.json: /objects/1/children/0/components/2/onClick/0/operation: VibroPref has no "
                   "operation 'SetVibration' (operations: SetVibro)"},
        BrokenLink{"ArgumentOfTheWrongKind", "scenes/menu.json", kWrongArgument.c_str(),
                   "scenes/menu.json: /objects/1/children/0/components/2/onClick/0/argument: VibroPref.SetVibro takes "
                   "an object, not an integer"},
        BrokenLink{"ArgumentNamingNoObject", "scenes/menu.json", kNoSuchArgument.c_str(),
                   "scenes/menu.json: /objects/1/children/0/components/2/onClick/0/argument/ref: no object at "
                   "'Canvas/Switch' among the scene's roots"},
        BrokenLink{"TargetNamingNoObject", "scenes/menu.json", kNoSuchTarget.c_str(),
                   "scenes/menu.json: /objects/1/children/0/components/2/onClick/0/target/ref: no object at 'Main "
                   "menu' among the scene's roots"},
        BrokenLink{"InAPrefab", "prefabs/switch.json",
                   R"({"object": {"name": "Switch", "components": [{"type": "RectTransform"},
                       {"type": "Button", "onClick": [{"target": {"ref": ""}, "component": "Level", "operation": "NextLevel"}]}]}})",
                   "prefabs/switch.json: /object/components/1/onClick/0/component: 'Switch' has no Level (its "
                   "components: RectTransform, Button)"},
        BrokenLink{"ReferenceToAMissingComponent", "scenes/start.json",
                   R"({"objects": [{"name": "Start", "components": [{"type": "Level0", "coins": {"ref": "Start", "component": "Text"}}]}]})",
                   "scenes/start.json: /objects/0/components/0/coins: 'Start' has no component Text that fits the field"}),
    [](const testing::TestParamInfo<BrokenLink>& link) { return std::string(link.param.name); });

}  // namespace
}  // namespace app
