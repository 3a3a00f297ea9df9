// The world's components by class (ComponentIndex), and the lookups it serves:
// World::FindAll and FindFirst must see what a walk over the scenes would, in
// the same order, however the tree changed since the components were made.

#include "platform/core/ComponentIndex.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeSceneSource.h"
#include "Probe.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using coretest::FakeSceneSource;
using coretest::Hook;
using coretest::Journal;
using coretest::Marker;
using coretest::Probe;

constexpr double kFrame = 1.0 / 60.0;

// A base class with two kinds below it, for queries by a base type.
class Sensor : public Component {
 public:
  static void Describe(TypeBuilder<Sensor>& type) { type.Name("Sensor"); }
};

class HeatSensor final : public Sensor {
 public:
  static void Describe(TypeBuilder<HeatSensor>& type) { type.Name("HeatSensor"); }
};

class LightSensor final : public Sensor {
 public:
  static void Describe(TypeBuilder<LightSensor>& type) { type.Name("LightSensor"); }
};

// The names of the objects the sensors are on, in the order FindAll gives them.
std::vector<std::string> SensorOwners(const World& world) {
  std::vector<std::string> names;
  for (const Sensor* sensor : world.FindAll<Sensor>()) names.push_back(sensor->GetGameObject().Name());
  return names;
}

using Names = std::vector<std::string>;

class ComponentIndexTest : public testing::Test {
 protected:
  ComponentIndexTest() { Journal().clear(); }

  GameObject& Make(std::string name, GameObject* parent = nullptr) {
    return world_.CreateObject(std::move(name), parent != nullptr ? &parent->GetTransform() : nullptr);
  }

  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
};

TEST(ComponentIndexGroupsTest, AddingTwiceOrRemovingWhatWasNeverAddedChangesNothing) {
  Log log{Log::Options{.toStandardError = false, .capture = true}};
  World world{log};
  GameObject& object = world.CreateStagedObject("Staged", world.ActiveScene());
  Marker& first = object.AddComponent<Marker>();
  Marker& second = object.AddComponent<Marker>();
  Marker& third = object.AddComponent<Marker>();
  ComponentIndex index;
  index.Remove(first);
  index.Add(first);
  index.Add(second);
  index.Add(first);
  index.Add(third);
  EXPECT_EQ(index.Count(), 3u);
  ASSERT_EQ(index.GroupsOf<Marker>().size(), 1u);
  EXPECT_TRUE(index.GroupsOf<Probe>().empty());

  // Taking out the first moves the last into its place; each can still leave.
  index.Remove(first);
  EXPECT_EQ(*index.GroupsOf<Marker>().front(), (ComponentIndex::Members{&third, &second}));
  index.Remove(second);
  index.Remove(second);
  EXPECT_EQ(*index.GroupsOf<Marker>().front(), ComponentIndex::Members{&third});
  index.Remove(third);
  EXPECT_EQ(index.Count(), 0u);
  world.DiscardStaged(object);
}

TEST_F(ComponentIndexTest, ABaseTypeFindsEveryDerivedKindInTreeOrder) {
  // Asked before any sensor exists, so the kinds that come later are decided late.
  EXPECT_TRUE(world_.FindAll<Sensor>().empty());
  GameObject& a = Make("A");
  GameObject& b = Make("B");
  GameObject& aChild = Make("AChild", &a);
  b.AddComponent<LightSensor>();
  aChild.AddComponent<HeatSensor>();
  a.AddComponent<Marker>();
  a.AddComponent<LightSensor>();
  a.AddComponent<HeatSensor>();
  Make("AGrandchild", &aChild).AddComponent<LightSensor>();

  EXPECT_EQ(SensorOwners(world_), (Names{"A", "A", "AChild", "AGrandchild", "B"}));
  const std::vector<Sensor*> onA = world_.FindAll<Sensor>();
  EXPECT_NE(dynamic_cast<LightSensor*>(onA[0]), nullptr);
  EXPECT_NE(dynamic_cast<HeatSensor*>(onA[1]), nullptr);
  EXPECT_EQ(world_.FindAll<HeatSensor>().size(), 2u);
  EXPECT_EQ(world_.FindFirst<HeatSensor>(), a.GetComponent<HeatSensor>());
  EXPECT_EQ(world_.FindAll<Component>().size(), 6u);
  EXPECT_EQ(world_.FindFirst<Component>(), a.GetComponent<Marker>());
}

TEST_F(ComponentIndexTest, SiblingOrderAndReparentingDecideTheOrder) {
  GameObject& first = Make("First");
  GameObject& second = Make("Second");
  GameObject& under = Make("Under", &second);
  under.AddComponent<HeatSensor>();
  second.AddComponent<HeatSensor>();
  first.AddComponent<HeatSensor>();
  EXPECT_EQ(SensorOwners(world_), (Names{"First", "Second", "Under"}));

  second.GetTransform().SetAsFirstSibling();
  EXPECT_EQ(SensorOwners(world_), (Names{"Second", "Under", "First"}));
  under.GetTransform().SetParent(&first.GetTransform());
  EXPECT_EQ(SensorOwners(world_), (Names{"Second", "First", "Under"}));
  under.GetTransform().SetParent(nullptr);
  EXPECT_EQ(SensorOwners(world_), (Names{"Second", "First", "Under"}));
}

TEST_F(ComponentIndexTest, InactiveAndDyingObjectsHideTheirWholeSubtree) {
  GameObject& parent = Make("Parent");
  GameObject& child = Make("Child", &parent);
  child.AddComponent<HeatSensor>();
  Make("Other").AddComponent<HeatSensor>();

  parent.SetActive(false);
  EXPECT_EQ(SensorOwners(world_), Names{"Other"});
  parent.SetActive(true);
  EXPECT_EQ(SensorOwners(world_), (Names{"Child", "Other"}));

  // A disabled component is still found: only objects' activity hides.
  child.GetComponent<HeatSensor>()->SetEnabled(false);
  EXPECT_EQ(SensorOwners(world_), (Names{"Child", "Other"}));

  // Moved under an object already on its way out, it is hidden with it.
  GameObject& doomed = Make("Doomed");
  world_.Destroy(doomed);
  child.GetTransform().SetParent(&doomed.GetTransform());
  EXPECT_EQ(SensorOwners(world_), Names{"Other"});
  world_.Frame(kFrame);
  EXPECT_EQ(SensorOwners(world_), Names{"Other"});
  EXPECT_EQ(world_.Find("Child"), nullptr);
}

TEST_F(ComponentIndexTest, AComponentOnItsWayOutIsListedUntilTheFrameEndsButNotFoundFirst) {
  GameObject& object = Make("Object");
  HeatSensor& leaving = object.AddComponent<HeatSensor>();
  HeatSensor& staying = object.AddComponent<HeatSensor>();
  world_.Destroy(leaving);
  EXPECT_EQ(world_.FindAll<HeatSensor>(), (std::vector<HeatSensor*>{&leaving, &staying}));
  EXPECT_EQ(world_.FindFirst<HeatSensor>(), &staying);
  world_.Frame(kFrame);
  EXPECT_EQ(world_.FindAll<HeatSensor>(), std::vector<HeatSensor*>{&staying});

  // Components added after a query, to a class the query has seen, are found too.
  HeatSensor& added = Make("Later").AddComponent<HeatSensor>();
  EXPECT_EQ(world_.FindAll<HeatSensor>(), (std::vector<HeatSensor*>{&staying, &added}));
  world_.Destroy(object);
  EXPECT_EQ(world_.FindAll<HeatSensor>(), std::vector<HeatSensor*>{&added});
}

TEST_F(ComponentIndexTest, CopiesAndPrefabInstancesAreFoundButTheirTemplatesAreNot) {
  FakeSceneSource source;
  source.AddPrefab("lamp", [](World& world) -> GameObject& {
    GameObject& lamp = world.CreateStagedObject("Lamp", world.TemplateStore());
    world.CreateStagedObject("Bulb", world.TemplateStore(), &lamp.GetTransform()).AddComponent<LightSensor>();
    return lamp;
  });
  world_.SetSceneSource(&source);
  GameObject& model = Make("Model");
  model.AddComponent<HeatSensor>();
  model.SetActive(false);  // a template in the scene
  EXPECT_TRUE(world_.FindAll<Sensor>().empty());

  ASSERT_NE(world_.InstantiatePrefab("lamp"), nullptr);
  GameObject& copy = world_.Instantiate(model);
  copy.SetName("Copy");
  copy.SetActive(true);
  EXPECT_EQ(SensorOwners(world_), (Names{"Bulb", "Copy"}));
  ASSERT_NE(world_.InstantiatePrefab("lamp", &copy.GetTransform()), nullptr);
  EXPECT_EQ(SensorOwners(world_), (Names{"Bulb", "Copy", "Bulb"}));
}

TEST_F(ComponentIndexTest, SceneLoadsReplaceTheFoundAndSurvivorsComeAfterTheLoadedScene) {
  FakeSceneSource source;
  source.AddScene("yard", [](World& world, Scene& scene) {
    // The first object's set-up already finds the later ones, not set up yet.
    GameObject& first = world.CreateStagedObject("YardFirst", scene);
    first.AddComponent<Probe>().On(Hook::Created, [](Probe& probe) {
      probe.Note("sees " + std::to_string(probe.GetWorld().FindAll<Sensor>().size()));
    });
    world.CreateStagedObject("YardSecond", scene).AddComponent<HeatSensor>();
    world.CreateStagedObject("YardThird", scene).AddComponent<LightSensor>();
  });
  source.AddScene("field", [](World& world, Scene& scene) {
    world.CreateStagedObject("Field", scene).AddComponent<HeatSensor>();
  });
  world_.SetSceneSource(&source);
  GameObject& keeper = Make("Keeper");
  keeper.AddComponent<LightSensor>();
  world_.DontDestroyOnLoad(keeper);
  Make("Gone").AddComponent<HeatSensor>();

  world_.LoadSceneNow("yard");
  EXPECT_EQ(Journal(), (std::vector<std::string>{"YardFirst:Created", "YardFirst:sees 3", "YardFirst:Enabled"}));
  EXPECT_EQ(SensorOwners(world_), (Names{"YardSecond", "YardThird", "Keeper"}));
  world_.LoadScene("field");
  world_.Frame(kFrame);
  EXPECT_EQ(SensorOwners(world_), (Names{"Field", "Keeper"}));
}

}  // namespace
}  // namespace platform
