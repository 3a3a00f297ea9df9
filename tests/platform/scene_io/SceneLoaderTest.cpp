/*
 * Writes small scene and prefab files into a temporary asset folder, loads them through a World
 * whose scene source is the loader, and checks the objects that result. The sound files cover
 * fields, references, prefab overrides and templates. The faulty ones are table driven: each must
 * give a LoadError with its file, JSON pointer and message, and leave the world as it was. Types
 * have to be registered and files written before a load, since files name components by their
 * registered names.
 */
#include "platform/scene_io/SceneLoader.h"

#include <filesystem>
#include <cctype>

#include <gtest/gtest.h>

#include "support/TemporaryDirectory.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadError.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Has one described field of each kind the tests read from JSON, including handles to an object
// and to a component.
class Holder : public Component {
 public:
  int count = 0;
  float speed = 1.0f;
  std::string label;
  glm::vec3 offset{0.0f};
  Color tint;
  Handle<GameObject> target;
  Handle<Holder> partner;
  std::vector<int> steps;
  // Left out of Describe, so files cannot set it; it counts the OnCreated calls, telling live
  // objects from templates.
  int createdCount = 0;

  static void Describe(TypeBuilder<Holder>& type) {
    type.Name("Holder")
        .Field("count", &Holder::count)
        .Field("speed", &Holder::speed)
        .Field("label", &Holder::label)
        .Field("offset", &Holder::offset)
        .Field("tint", &Holder::tint)
        .Field("target", &Holder::target)
        .Field("partner", &Holder::partner)
        .Field("steps", &Holder::steps);
  }

 protected:
  void OnCreated() override { ++createdCount; }
};

// A second type without fields, for cases that need a component other than Holder.
class Marker : public Component {
 public:
  static void Describe(TypeBuilder<Marker>& type) { type.Name("Marker"); }
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  SceneLoaderTest() {
    world_.Types().Register<Holder>();
    world_.Types().Register<Marker>();
    world_.SetSceneSource(&loader_);
  }

  void Write(const std::string& relative, const std::string& text) const { folder_.Write(relative, text); }

  GameObject& Found(std::string_view path) {
    GameObject* found = world_.Find(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }

  // Order matters here: members are built from top to bottom, so the folder exists before its path
  // is taken, and the log before the world that uses it. The loader comes last, so it is handed to
  // the world in the constructor body, once it has been built.
  testsupport::TemporaryDirectory folder_;
  std::filesystem::path root_ = folder_.Path();
  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
  SceneLoader loader_{AssetPaths({root_})};
};

TEST_F(SceneLoaderTest, BuildsObjectsPlacementAndFields) {
  Write("scenes/yard.json", R"({"about": "A yard for the loader to build.", "objects": [
    {"name": "Rig", "tag": "Player", "layer": 9, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [{"type": "Holder", "count": 7, "speed": 2.5, "label": "hi", "offset": [1, 0, 0],
                     "tint": "#ff000080", "steps": [1, 2, 3], "target": {"ref": "Rig/Camera"}}],
     "children": [{"name": "Camera", "position": [0, 1, 0]}]},
    {"name": "Template", "active": false, "components": [{"type": "Marker", "enabled": false}]}
  ]})");
  world_.LoadSceneNow("yard");

  GameObject& rig = Found("Rig");
  EXPECT_EQ(rig.Tag(), "Player");
  EXPECT_EQ(rig.Layer(), 9);
  const Holder& holder = *rig.GetComponent<Holder>();
  EXPECT_EQ(holder.count, 7);
  EXPECT_FLOAT_EQ(holder.speed, 2.5f);
  EXPECT_EQ(holder.label, "hi");
  EXPECT_EQ(holder.offset, glm::vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(holder.tint.r, 1.0f);
  // The last two digits of #ff000080 are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(holder.tint.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(holder.steps, (std::vector<int>{1, 2, 3}));
  // The reference stands ahead of the child it names in the file, so it can only be settled once
  // the child is built.
  EXPECT_EQ(holder.target.Get(), &Found("Rig/Camera"));
  EXPECT_EQ(holder.createdCount, 1);

  // The child's local offset is turned by the parent's yaw and doubled by its scale.
  const glm::vec3 camera = Found("Rig/Camera").GetTransform().Position();
  // The offset (0, 1, 0) lies along the yaw axis, so the turn leaves it alone; doubled it is (0,
  // 2, 0), and added to (1, 2, 3) it gives (1, 4, 3).
  EXPECT_NEAR(camera.x, 1.0f, 1e-5f);
  EXPECT_NEAR(camera.y, 4.0f, 1e-5f);
  EXPECT_NEAR(camera.z, 3.0f, 1e-5f);

  // Inactive templates load but are not found, and their components wait to be set up.
  EXPECT_EQ(world_.Find("Template"), nullptr);
  const Scene& scene = *world_.Scenes().front();
  ASSERT_EQ(scene.Roots().size(), 2u);
  EXPECT_FALSE(scene.Roots()[1]->ActiveSelf());
  EXPECT_FALSE(scene.Roots()[1]->GetComponent<Marker>()->Enabled());
}

// The two Holders point at each other, so neither order of building would do without settling
// references afterwards. Left names the component type; Right leaves it out, and the handle's own
// type picks Holder. Marker sits first on Right, so simply taking an object's first component
// would be caught.
TEST_F(SceneLoaderTest, ReferencesNameComponentsAndObjectsAnywhereInTheFile) {
  Write("scenes/pair.json", R"({"objects": [
    {"name": "Left", "components": [{"type": "Holder", "partner": {"ref": "Right", "component": "Holder"}}]},
    {"name": "Right", "components": [{"type": "Marker"}, {"type": "Holder", "partner": {"ref": "/Left"}}]}
  ]})");
  world_.LoadSceneNow("pair");
  Holder& left = *Found("Left").GetComponent<Holder>();
  Holder& right = *Found("Right").GetComponent<Holder>();
  EXPECT_EQ(left.partner.Get(), &right);
  EXPECT_EQ(right.partner.Get(), &left);
}

// A path inside a prefab starts at the instance's root, so Body/Head means First/Body/Head in one
// instance and Second/Body/Head in the other. Override keys are paths from the same root, with the
// empty key for the root itself: Second's count goes from 1 to 2 and its Head's from 5 to 9, while
// First keeps 1.
TEST_F(SceneLoaderTest, PrefabInstancesTakeOverridesAndKeepTheirOwnReferences) {
  Write("prefabs/walker.json", R"({"object": {"name": "Walker",
    "components": [{"type": "Holder", "count": 1, "target": {"ref": "Body/Head"}}],
    "children": [{"name": "Body", "children": [{"name": "Head", "components": [{"type": "Holder", "count": 5}]}]}]}})");
  Write("scenes/street.json", R"({"objects": [
    {"prefab": "walker", "name": "First", "position": [5, 0, 0]},
    {"prefab": "walker", "name": "Second",
     "overrides": {"": {"components": {"Holder": {"count": 2}}},
                   "Body/Head": {"active": false, "components": {"Holder": {"count": 9}}}},
     "components": [{"type": "Marker"}],
     "children": [{"name": "Hat"}]},
    {"name": "Watcher", "components": [{"type": "Holder", "target": {"ref": "Second/Body"}}]}
  ]})");
  world_.LoadSceneNow("street");

  GameObject& first = Found("First");
  GameObject& second = Found("Second");
  EXPECT_EQ(first.GetTransform().LocalPosition(), glm::vec3(5, 0, 0));
  EXPECT_EQ(first.GetComponent<Holder>()->count, 1);
  EXPECT_EQ(first.GetComponent<Holder>()->target.Get(), &Found("First/Body/Head"));
  EXPECT_EQ(second.GetComponent<Holder>()->count, 2);
  // Goes through the transform because the override made Head inactive, and World::Find does not
  // give inactive objects.
  EXPECT_EQ(second.GetComponent<Holder>()->target.Get(), &second.GetTransform().Find("Body/Head")->GetGameObject());
  EXPECT_NE(second.GetComponent<Marker>(), nullptr);
  EXPECT_NE(second.GetTransform().Find("Hat"), nullptr);
  const GameObject& head = second.GetTransform().Find("Body/Head")->GetGameObject();
  EXPECT_FALSE(head.ActiveSelf());
  EXPECT_EQ(head.GetComponent<Holder>()->count, 9);
  // A scene's own references see into an instance through the name it was given there, not the
  // prefab's Walker.
  EXPECT_EQ(Found("Watcher").GetComponent<Holder>()->target.Get(), &Found("Second/Body"));
}

// The bullet prefab refers to itself, yet this is allowed: a prefab reference in a field yields
// the one template, not another copy nested inside, so loading comes to an end.
TEST_F(SceneLoaderTest, PrefabReferencesGiveTemplatesThatNeverRunButCopyIntoLiveObjects) {
  Write("prefabs/bullet.json", R"({"object": {"name": "Bullet",
    "components": [{"type": "Holder", "count": 3, "target": {"prefab": "bullet"}}]}})");
  Write("scenes/range.json", R"({"objects": [
    {"name": "Gun", "components": [{"type": "Holder", "target": {"prefab": "bullet"}}]}]})");
  world_.LoadSceneNow("range");

  GameObject* bullet = Found("Gun").GetComponent<Holder>()->target.Get();
  ASSERT_NE(bullet, nullptr);
  // A template is built but stays outside the live world: OnCreated has not run on it and Find
  // does not give it.
  EXPECT_FALSE(bullet->IsLive());
  EXPECT_EQ(bullet->GetComponent<Holder>()->createdCount, 0);
  EXPECT_EQ(bullet->GetComponent<Holder>()->target.Get(), bullet);
  EXPECT_EQ(world_.Find("Bullet"), nullptr);

  GameObject& shot = world_.Instantiate(*bullet);
  EXPECT_TRUE(shot.IsLive());
  EXPECT_EQ(shot.GetComponent<Holder>()->count, 3);
  EXPECT_EQ(shot.GetComponent<Holder>()->createdCount, 1);
  // The template's reference to its own root lies inside the copied tree, so
  // the copy refers to itself.
  EXPECT_EQ(shot.GetComponent<Holder>()->target.Get(), &shot);
  EXPECT_EQ(world_.InstantiatePrefab("bullet")->GetComponent<Holder>()->count, 3);
}

// One faulty scene. The error must match `file` and `pointer` exactly and hold `saying` somewhere
// in its message; `file` is the prefab's when the fault lies there.
struct BadFile {
  const char* what;
  const char* scene;
  const char* prefab;  // written as prefabs/part.json when not null
  const char* file;
  const char* pointer;
  const char* saying;
};

// Test names and messages show the case by what it is.
void PrintTo(const BadFile& fault, std::ostream* out) { *out << fault.what; }

class SceneLoaderFaultTest : public SceneLoaderTest, public ::testing::WithParamInterface<BadFile> {};

// The good scene is loaded first so that a failed load has something to damage. Keeper must still
// be found and the object count must match, which would catch objects left over from a half-built
// scene.
TEST_P(SceneLoaderFaultTest, NamesFileAndPointerAndLoadsNothing) {
  const BadFile& bad = GetParam();
  Write("scenes/good.json", R"({"objects": [{"name": "Keeper"}]})");
  Write("scenes/bad.json", bad.scene);
  if (bad.prefab != nullptr) Write("prefabs/part.json", bad.prefab);
  world_.LoadSceneNow("good");
  const std::size_t objectsBefore = world_.ObjectCount();

  try {
    world_.LoadSceneNow("bad");
    FAIL() << "loaded a file with a fault: " << bad.what;
  } catch (const LoadError& error) {
    EXPECT_EQ(error.File(), bad.file) << error.what();
    EXPECT_EQ(error.Pointer(), bad.pointer) << error.what();
    EXPECT_NE(std::string(error.Problem()).find(bad.saying), std::string::npos) << error.what();
  }
  EXPECT_NE(world_.Find("Keeper"), nullptr);
  EXPECT_EQ(world_.ObjectCount(), objectsBefore);
}

// Turns a case's description into a test name, since GoogleTest names may not hold spaces:
// "integer past 32 bits" becomes IntegerPast32Bits. Descriptions therefore have to be letters,
// digits and spaces, and differ from one another.
std::string FaultName(const ::testing::TestParamInfo<BadFile>& fault) {
  std::string name;
  bool upper = true;
  for (const char c : std::string_view(fault.param.what)) {
    if (c == ' ') {
      upper = true;
    } else {
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    }
  }
  return name;
}

// The value 2147483648 is one past the largest 32-bit int, and 18446744073709551615 is 2^64 - 1,
// which would pass as -1 if it were merely narrowed. A path that leads nowhere is reported at its
// ref, but an object lacking the component at the field as a whole. Faults inside a prefab name
// the prefab's file, while a bad override names the scene's.
INSTANTIATE_TEST_SUITE_P(
    Faults, SceneLoaderFaultTest,
    ::testing::Values(
        BadFile{"not json", "{\"objects\": [\n  {\"name\": }]}", nullptr, "scenes/bad.json", "", "line 2, column 12"},
        BadFile{"no objects", R"({"things": []})", nullptr, "scenes/bad.json", "/things", "unknown key 'things'"},
        BadFile{"about that is not text", R"({"about": ["a", "list"], "objects": []})", nullptr, "scenes/bad.json",
                "/about", "expected a line of text saying what the scene is, got array"},
        BadFile{"unnamed object", R"({"objects": [{"tag": "x"}]})", nullptr, "scenes/bad.json", "/objects/0/name",
                "expected the object's name"},
        BadFile{"misspelt key", R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})", nullptr, "scenes/bad.json",
                "/objects/0/positon", "unknown key 'positon'"},
        BadFile{"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", nullptr,
                "scenes/bad.json", "/objects/0/components/0/type", "unknown component type 'Nope'"},
        BadFile{"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "cnt": 1}]}]})",
                nullptr, "scenes/bad.json", "/objects/0/components/0/cnt", "Holder has no field 'cnt'"},
        BadFile{"wrong kind", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": "two"}]}]})",
                nullptr, "scenes/bad.json", "/objects/0/components/0/count", "expected an integer, got \"two\""},
        BadFile{"integer past 32 bits", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": 2147483648}]}]})",
                nullptr, "scenes/bad.json", "/objects/0/components/0/count",
                "expected an integer that fits 32 bits, got 2147483648"},
        BadFile{"integer past 64 bits signed",
                R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": 18446744073709551615}]}]})",
                nullptr, "scenes/bad.json", "/objects/0/components/0/count",
                "expected an integer that fits 32 bits, got 18446744073709551615"},
        BadFile{"bad list item", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "steps": [1, 2.5]}]}]})",
                nullptr, "scenes/bad.json", "/objects/0/components/0/steps/1", "expected an integer"},
        BadFile{"layer out of range", R"({"objects": [{"name": "A", "layer": 32}]})", nullptr, "scenes/bad.json",
                "/objects/0/layer", "0 to 31"},
        BadFile{"dangling reference",
                R"({"objects": [{"name": "A", "components": [{"type": "Holder", "target": {"ref": "A/Nowhere"}}]}]})",
                nullptr, "scenes/bad.json", "/objects/0/components/0/target/ref", "no object at 'A/Nowhere'"},
        BadFile{"wrong component",
                R"({"objects": [{"name": "A", "components": [{"type": "Holder", "partner": {"ref": "A", "component": "Marker"}}]}]})",
                nullptr, "scenes/bad.json", "/objects/0/components/0/partner", "no component Marker"},
        BadFile{"missing prefab", R"({"objects": [{"prefab": "ghost"}]})", nullptr, "prefabs/ghost.json", "",
                "no such prefab"},
        BadFile{"fault inside a prefab", R"({"objects": [{"prefab": "part"}]})",
                R"({"object": {"name": "P", "components": [{"type": "Holder", "speed": true}]}})", "prefabs/part.json",
                "/object/components/0/speed", "expected a number"},
        BadFile{"prefab inside itself", R"({"objects": [{"prefab": "part"}]})",
                R"({"object": {"name": "P", "children": [{"prefab": "part"}]}})", "prefabs/part.json",
                "/object/children/0/prefab", "would contain itself"},
        BadFile{"override of nothing", R"({"objects": [{"prefab": "part", "overrides": {"Arm": {"active": false}}}]})",
                R"({"object": {"name": "P"}})", "scenes/bad.json", "/objects/0/overrides/Arm",
                "no object at 'Arm'"}),
    FaultName);

TEST_F(SceneLoaderTest, SceneNamesCannotLeaveTheAssetFolders) {
  EXPECT_THROW(world_.LoadSceneNow("../prefabs/x"), LoadError);
  EXPECT_THROW(world_.LoadSceneNow("missing"), LoadError);
}

TEST_F(SceneLoaderTest, CheckReportsEveryProblemOfAFile) {
  Write("scenes/messy.json", R"({"objects": [
    {"name": "A", "components": [{"type": "Holder", "count": "x", "speed": "y"}]},
    {"name": "B", "components": [{"type": "Nope"}]}]})");
  const std::vector<LoadError> problems = loader_.CheckScene(world_, "messy");
  // The count, the speed and the unknown type make three: checking goes on past a fault, within a
  // component as well as between objects, and adds nothing to the world.
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(world_.Find("A"), nullptr);
}

// LoadScene only asks for the load; Frame carries it out at its end. A fault there is logged
// instead of thrown, unlike with LoadSceneNow, and the old scene stays.
TEST_F(SceneLoaderTest, LoadAtTheEndOfTheFrameReplacesTheSceneOrKeepsItOnAFault) {
  Write("scenes/one.json", R"({"objects": [{"name": "One"}]})");
  Write("scenes/two.json", R"({"objects": [{"name": "Two"}]})");
  Write("scenes/broken.json", R"({"objects": [{"name": 3}]})");
  world_.LoadSceneNow("one");

  world_.LoadScene("two");
  EXPECT_NE(world_.Find("One"), nullptr);  // not before the frame ends
  world_.Frame(1.0 / 60.0);
  EXPECT_EQ(world_.Find("One"), nullptr);
  EXPECT_NE(world_.Find("Two"), nullptr);

  world_.LoadScene("broken");
  world_.Frame(1.0 / 60.0);
  EXPECT_NE(world_.Find("Two"), nullptr);
  EXPECT_TRUE(log_.Captured("scene 'broken' not loaded"));
}

}  // namespace
}  // namespace platform
