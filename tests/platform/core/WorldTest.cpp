// The world's scene-wide lookups and scene loads.

#include "platform/core/World.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeSceneSource.h"
#include "Probe.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadError.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using coretest::FakeSceneSource;
using coretest::Hook;
using coretest::Journal;
using coretest::Marker;
using coretest::Probe;
using coretest::TakeJournal;
using coretest::Without;
using Entries = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60.0;

// Keeps the order of World::Scenes, in which the scene of surviving objects comes last.
std::vector<std::string> SceneNames(const World& world) {
  std::vector<std::string> names;
  for (const Scene* scene : world.Scenes()) names.push_back(scene->Name());
  return names;
}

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
Entries SensorOwners(const World& world) {
  Entries names;
  for (const Sensor* sensor : world.FindAll<Sensor>()) names.push_back(sensor->GetGameObject().Name());
  return names;
}

class WorldTest : public testing::Test {
 protected:
  // The journal is shared by all tests in the process, so entries left by an earlier one are
  // dropped first.
  WorldTest() { Journal().clear(); }

  // Without a parent the object becomes a root. CreateObject wants the parent's transform, so the
  // null check has to come before GetTransform.
  GameObject& Make(std::string name, GameObject* parent = nullptr) {
    return world_.CreateObject(std::move(name), parent != nullptr ? &parent->GetTransform() : nullptr);
  }

  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
};

// ---------------------------------------------------------------------------
// Lookups

TEST_F(WorldTest, FindByNameTakesTheFirstActiveObjectDepthFirst) {
  // Three objects are named "Coins": one under Hud, one under Shop and one root, met in that order
  // by a depth-first walk. Hiding them one after the other moves the result along.
  GameObject& hud = Make("Hud");
  GameObject& hudCoins = Make("Coins", &hud);
  GameObject& shop = Make("Shop");
  GameObject& shopCoins = Make("Coins", &shop);
  Make("Coins");

  EXPECT_EQ(world_.Find("Coins"), &hudCoins);
  hudCoins.SetActive(false);
  EXPECT_EQ(world_.Find("Coins"), &shopCoins);
  shop.SetActive(false);  // hides its whole subtree
  // Both nested ones are hidden by now, so the match without a parent must be the root made last.
  EXPECT_EQ(world_.Find("Coins")->GetTransform().GetParent(), nullptr);
  EXPECT_EQ(world_.Find("Shop"), nullptr);
  EXPECT_EQ(world_.Find("Nobody"), nullptr);
}

TEST_F(WorldTest, FindByPathMatchesTheChainEndingThereAndALeadingSlashMeansARoot) {
  // The tree holds the chain Canvas/Panel twice, once from a root and once under Level, but only
  // the first has Coins below it. That separates paths that match anywhere from those tied to a
  // root.
  GameObject& canvas = Make("Canvas");
  GameObject& panel = Make("Panel", &canvas);
  GameObject& coins = Make("Coins", &panel);
  GameObject& level = Make("Level");
  GameObject& nested = Make("Canvas", &level);
  GameObject& nestedPanel = Make("Panel", &nested);

  EXPECT_EQ(world_.Find("Canvas/Panel/Coins"), &coins);
  EXPECT_EQ(world_.Find("/Canvas/Panel/Coins"), &coins);
  EXPECT_EQ(world_.Find("Panel/Coins"), &coins);  // anywhere in the tree
  EXPECT_EQ(world_.Find("/Panel/Coins"), nullptr);  // Panel is no root
  EXPECT_EQ(world_.Find("Level/Canvas/Panel"), &nestedPanel);
  EXPECT_EQ(world_.Find("/Canvas/Panel"), &panel);
  EXPECT_EQ(world_.Find("Canvas/Coins"), nullptr);  // not a direct child
  EXPECT_EQ(world_.Find("Canvas/Panel/Coins/More"), nullptr);

  panel.SetActive(false);
  EXPECT_EQ(world_.Find("Canvas/Panel/Coins"), nullptr);
  // The inactive panel is passed over and the search goes on to the next match instead of giving
  // up.
  EXPECT_EQ(world_.Find("Canvas/Panel"), &nestedPanel);
  // No frame runs before the next lookup: a destroyed object disappears from Find at once,
  // together with what is under it.
  world_.Destroy(level);
  EXPECT_EQ(world_.Find("Canvas/Panel"), nullptr);
}

TEST_F(WorldTest, FindFirstAndFindAllSeeOnlyActiveObjectsInTreeOrder) {
  GameObject& a = Make("A");
  Marker& inA = a.AddComponent<Marker>();
  GameObject& hidden = Make("Hidden", &a);
  hidden.AddComponent<Marker>();
  hidden.SetActive(false);
  Marker& inB = Make("B").AddComponent<Marker>();
  // A second component of the same type on one object; both are listed, in the order they were
  // added.
  Marker& alsoInB = world_.Find("B")->AddComponent<Marker>();

  EXPECT_EQ(world_.FindFirst<Marker>(), &inA);
  EXPECT_EQ(world_.FindAll<Marker>(), (std::vector<Marker*>{&inA, &inB, &alsoInB}));
  EXPECT_EQ(world_.FindFirst<Probe>(), nullptr);

  world_.Destroy(inA);
  EXPECT_EQ(world_.FindFirst<Marker>(), &inB);
  // A dying component is still listed by FindAll until the frame ends, so it is A's going inactive
  // that takes inA out of the list below.
  a.SetActive(false);
  EXPECT_EQ(world_.FindAll<Marker>(), (std::vector<Marker*>{&inB, &alsoInB}));
}

// The lookups by type find the components of a class and of every class
// derived from it, in tree order however the tree changed since they were made.
TEST_F(WorldTest, ABaseTypeFindsEveryDerivedKindInTreeOrder) {
  // Asked before any sensor exists, so the kinds that come later are decided late.
  EXPECT_TRUE(world_.FindAll<Sensor>().empty());
  // Objects and sensors are added out of tree order on purpose: B gets its sensor first and AChild
  // gets one before its parent does. A result in order of creation would therefore fail.
  GameObject& a = Make("A");
  GameObject& b = Make("B");
  GameObject& aChild = Make("AChild", &a);
  b.AddComponent<LightSensor>();
  aChild.AddComponent<HeatSensor>();
  a.AddComponent<Marker>();
  a.AddComponent<LightSensor>();
  a.AddComponent<HeatSensor>();
  Make("AGrandchild", &aChild).AddComponent<LightSensor>();

  // A appears twice because it carries two sensors; its Marker is no Sensor and is left out.
  EXPECT_EQ(SensorOwners(world_), (Entries{"A", "A", "AChild", "AGrandchild", "B"}));
  // Holds all five sensors, but the first two are A's, with LightSensor first because it was added
  // first.
  const std::vector<Sensor*> onA = world_.FindAll<Sensor>();
  EXPECT_NE(dynamic_cast<LightSensor*>(onA[0]), nullptr);
  EXPECT_NE(dynamic_cast<HeatSensor*>(onA[1]), nullptr);
  EXPECT_EQ(world_.FindAll<HeatSensor>().size(), 2u);
  // AChild's HeatSensor is older, yet A's comes first in the tree.
  EXPECT_EQ(world_.FindFirst<HeatSensor>(), a.GetComponent<HeatSensor>());
  // The five sensors and the one Marker. The Marker was added to A before its sensors, which makes
  // it the first of all components.
  EXPECT_EQ(world_.FindAll<Component>().size(), 6u);
  EXPECT_EQ(world_.FindFirst<Component>(), a.GetComponent<Marker>());
}

TEST_F(WorldTest, SiblingOrderAndReparentingDecideTheOrder) {
  GameObject& first = Make("First");
  GameObject& second = Make("Second");
  GameObject& under = Make("Under", &second);
  // The sensors are added in the reverse of the expected order, so only the tree can explain the
  // result.
  under.AddComponent<HeatSensor>();
  second.AddComponent<HeatSensor>();
  first.AddComponent<HeatSensor>();
  EXPECT_EQ(SensorOwners(world_), (Entries{"First", "Second", "Under"}));

  second.GetTransform().SetAsFirstSibling();
  EXPECT_EQ(SensorOwners(world_), (Entries{"Second", "Under", "First"}));
  // Under leaves Second's subtree and now follows First, its new parent.
  under.GetTransform().SetParent(&first.GetTransform());
  EXPECT_EQ(SensorOwners(world_), (Entries{"Second", "First", "Under"}));
  // Becoming a root puts it behind the existing roots. The list reads as before although the tree
  // is different: Under is now First's sibling, not its child.
  under.GetTransform().SetParent(nullptr);
  EXPECT_EQ(SensorOwners(world_), (Entries{"Second", "First", "Under"}));
}

TEST_F(WorldTest, InactiveAndDyingObjectsHideTheirWholeSubtree) {
  GameObject& parent = Make("Parent");
  GameObject& child = Make("Child", &parent);
  child.AddComponent<HeatSensor>();
  Make("Other").AddComponent<HeatSensor>();

  parent.SetActive(false);
  EXPECT_EQ(SensorOwners(world_), Entries{"Other"});
  parent.SetActive(true);
  EXPECT_EQ(SensorOwners(world_), (Entries{"Child", "Other"}));

  // A disabled component is still found: only objects' activity hides.
  child.GetComponent<HeatSensor>()->SetEnabled(false);
  EXPECT_EQ(SensorOwners(world_), (Entries{"Child", "Other"}));

  // Moved under an object already on its way out, it is hidden with it.
  GameObject& doomed = Make("Doomed");
  // Destroying only marks the object until the frame ends, so it can still be given a child. That
  // child is hidden at once and goes with it when the frame runs.
  world_.Destroy(doomed);
  child.GetTransform().SetParent(&doomed.GetTransform());
  EXPECT_EQ(SensorOwners(world_), Entries{"Other"});
  world_.Frame(kFrame);
  EXPECT_EQ(SensorOwners(world_), Entries{"Other"});
  EXPECT_EQ(world_.Find("Child"), nullptr);
}

TEST_F(WorldTest, AComponentOnItsWayOutIsListedUntilTheFrameEndsButNotFoundFirst) {
  GameObject& object = Make("Object");
  HeatSensor& leaving = object.AddComponent<HeatSensor>();
  HeatSensor& staying = object.AddComponent<HeatSensor>();
  world_.Destroy(leaving);
  // FindAll and FindFirst differ here: the first still lists the dying component, the second skips
  // to the next one.
  EXPECT_EQ(world_.FindAll<HeatSensor>(), (std::vector<HeatSensor*>{&leaving, &staying}));
  EXPECT_EQ(world_.FindFirst<HeatSensor>(), &staying);
  world_.Frame(kFrame);
  EXPECT_EQ(world_.FindAll<HeatSensor>(), std::vector<HeatSensor*>{&staying});

  // Components added after a query, to a class the query has seen, are found too.
  HeatSensor& added = Make("Later").AddComponent<HeatSensor>();
  EXPECT_EQ(world_.FindAll<HeatSensor>(), (std::vector<HeatSensor*>{&staying, &added}));
  // Unlike a single destroyed component, a destroyed object hides its components from FindAll
  // right away, without a frame in between.
  world_.Destroy(object);
  EXPECT_EQ(world_.FindAll<HeatSensor>(), std::vector<HeatSensor*>{&added});
}

TEST_F(WorldTest, CopiesAndPrefabInstancesAreFoundButTheirTemplatesAreNot) {
  FakeSceneSource source;
  // Builds the prefab in the world's template store, which the lookups do not search. The Bulb is
  // a child, so finding it later shows that instances bring their whole tree.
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
  // Model itself stays inactive; the copy gets a name of its own and is switched on, so "Copy" in
  // the list can only mean the copy.
  GameObject& copy = world_.Instantiate(model);
  copy.SetName("Copy");
  copy.SetActive(true);
  EXPECT_EQ(SensorOwners(world_), (Entries{"Bulb", "Copy"}));
  // This instance hangs under the copy, so its Bulb follows "Copy", while the Bulb of the first
  // instance, an earlier root, stays in front.
  ASSERT_NE(world_.InstantiatePrefab("lamp", &copy.GetTransform()), nullptr);
  EXPECT_EQ(SensorOwners(world_), (Entries{"Bulb", "Copy", "Bulb"}));
}

TEST_F(WorldTest, SceneLoadsReplaceTheFoundAndSurvivorsComeAfterTheLoadedScene) {
  FakeSceneSource source;
  source.AddScene("yard", [](World& world, Scene& scene) {
    // The first object's set-up already finds the later ones, not set up yet.
    GameObject& first = world.CreateStagedObject("YardFirst", scene);
    // Runs once the whole scene is staged, and so counts YardSecond, YardThird and the surviving
    // Keeper: 3. The sensor on Gone belongs to the replaced scene and is no longer found.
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
  EXPECT_EQ(Journal(), (Entries{"YardFirst:Created", "YardFirst:sees 3", "YardFirst:Enabled"}));
  EXPECT_EQ(SensorOwners(world_), (Entries{"YardSecond", "YardThird", "Keeper"}));
  // Only asks for the load; the frame that follows carries it out.
  world_.LoadScene("field");
  world_.Frame(kFrame);
  EXPECT_EQ(SensorOwners(world_), (Entries{"Field", "Keeper"}));
}

// ---------------------------------------------------------------------------
// Scene loads

class WorldSceneTest : public WorldTest {
 protected:
  WorldSceneTest() {
    // "arena": Player with a Gun under it, and a Crate; "menu": a Title.
    source_.AddScene("arena", [](World& world, Scene& scene) {
      GameObject& player = world.CreateStagedObject("Player", scene);
      player.AddComponent<Probe>();
      world.CreateStagedObject("Gun", scene, &player.GetTransform()).AddComponent<Probe>();
      world.CreateStagedObject("Crate", scene).AddComponent<Probe>();
    });
    source_.AddScene("menu", [](World& world, Scene& scene) {
      world.CreateStagedObject("Title", scene).AddComponent<Probe>();
    });
    // Throws after one object has been staged, so that there is something half-built to clean up.
    source_.AddScene("broken", [](World& world, Scene& scene) {
      world.CreateStagedObject("HalfBuilt", scene).AddComponent<Probe>();
      throw LoadError("broken.json", "/objects/1", "expected an object");
    });
    world_.SetSceneSource(&source_);
  }

  FakeSceneSource source_;
};

TEST_F(WorldSceneTest, ASurvivingTreeStaysThroughASceneLoadAndTheRestIsReplaced) {
  world_.LoadSceneNow("arena");
  world_.Frame(kFrame);
  GameObject& gun = *world_.Find("Player/Gun");
  // Gun is a child, but the call keeps everything from its root down, so Player survives too.
  world_.DontDestroyOnLoad(gun);  // the whole tree, from its root
  // Drops the entries of the set-up, leaving only what the next load causes.
  TakeJournal();

  world_.LoadScene("menu");
  EXPECT_EQ(world_.PendingSceneLoad(), "menu");
  world_.Frame(kFrame);
  EXPECT_FALSE(world_.PendingSceneLoad().has_value());
  // The absence of Player and Gun matters as much as the entries present: survivors are neither
  // disabled nor destroyed, nor created again. Title has no FirstFrame yet, because the load comes
  // too late in this frame for it; that entry belongs to the next one.
  EXPECT_EQ(Without(TakeJournal(), {"Frame", "LateFrame"}),
            (Entries{"Crate:Disabled", "Crate:Destroyed", "Title:Created", "Title:Enabled"}));
  EXPECT_EQ(SceneNames(world_), (Entries{"menu", "DontDestroyOnLoad"}));
  EXPECT_EQ(world_.Find("/Player/Gun"), &gun);
  EXPECT_EQ(&gun.GetScene(), world_.Scenes().back());
  EXPECT_EQ(world_.Find("Crate"), nullptr);
  EXPECT_NE(world_.Find("Title"), nullptr);
  EXPECT_EQ(&world_.ActiveScene(), world_.Scenes().front());

  world_.Frame(kFrame);
  EXPECT_EQ(Without(TakeJournal(), {"Frame", "LateFrame"}), Entries{"Title:FirstFrame"});
}

TEST_F(WorldSceneTest, AnObjectMovedIntoASurvivingTreeSurvivesWithIt) {
  world_.LoadSceneNow("arena");
  GameObject& player = *world_.Find("Player");
  world_.DontDestroyOnLoad(player);
  GameObject& crate = *world_.Find("Crate");
  // A new parent in another scene takes the object along into that scene, which is what saves the
  // crate from the load below.
  crate.GetTransform().SetParent(&player.GetTransform());
  EXPECT_EQ(&crate.GetScene(), &player.GetScene());
  TakeJournal();

  world_.LoadSceneNow("menu");
  EXPECT_EQ(world_.Find("Player/Crate"), &crate);
  // Detaching does not send it back to the loaded scene: it stays with the survivors, so the next
  // load spares it as well.
  crate.GetTransform().SetParent(nullptr);  // a root of the surviving objects now
  EXPECT_EQ(world_.Scenes().back()->Roots(), (std::vector<GameObject*>{&player, &crate}));
  world_.LoadSceneNow("arena");
  EXPECT_EQ(world_.Scenes().back()->Roots(), (std::vector<GameObject*>{&player, &crate}));
  // Loading "arena" again makes a new Player, Gun and Crate, whose Created and Enabled entries are
  // filtered out. What remains shows that only Title was taken down.
  EXPECT_EQ(Without(TakeJournal(), {"Created", "Enabled"}), (Entries{"Title:Disabled", "Title:Destroyed"}));
}

TEST_F(WorldSceneTest, WhatFarewellHooksMakeDuringALoadLandsInTheNewScene) {
  world_.LoadSceneNow("arena");
  // The hook runs in the middle of the load, while the old scene is being torn down, and names no
  // scene for the new object. It must land in the incoming scene, not in the one that is going
  // away.
  world_.Find("Crate")->GetComponent<Probe>()->On(Hook::Destroyed, [this](Probe&) {
    world_.CreateObject("Wreck").AddComponent<Probe>();
  });
  TakeJournal();

  world_.LoadSceneNow("menu");
  const GameObject* wreck = world_.Find("Wreck");
  ASSERT_NE(wreck, nullptr);
  EXPECT_EQ(wreck->GetScene().Name(), "menu");
  const Entries journal = TakeJournal();
  // Counted because the object could be set up twice, once when it is made and again with the rest
  // of the new scene.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Wreck:Created"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Wreck:Enabled"), 1);
}

TEST_F(WorldSceneTest, ASceneThatFailsToLoadLeavesTheCurrentScenesAndNothingOfItself) {
  world_.LoadSceneNow("arena");
  const std::size_t objects = world_.ObjectCount();
  TakeJournal();

  EXPECT_THROW(world_.LoadSceneNow("broken"), LoadError);
  // HalfBuilt was staged before the error, so an equal count means it was removed again.
  EXPECT_EQ(world_.ObjectCount(), objects);

  // A queued load that fails does not throw out of Frame as LoadSceneNow does; it ends as a log
  // line and the scenes stay.
  world_.LoadScene("nowhere");
  world_.Frame(kFrame);
  EXPECT_TRUE(log_.Captured("scene 'nowhere' not loaded, the current scenes stay"));
  EXPECT_EQ(SceneNames(world_), (Entries{"arena", "DontDestroyOnLoad"}));
  EXPECT_NE(world_.Find("Player/Gun"), nullptr);
  // Neither failed load ran a set-up or farewell hook, on HalfBuilt or on the objects that stay.
  EXPECT_EQ(Without(TakeJournal(), {"FirstFrame", "Frame", "LateFrame"}), Entries{});
}

// Game code loads through LoadScene; loading at once would free the very
// objects whose hook is running.
class EagerLoader : public Component {
 public:
  static void Describe(TypeBuilder<EagerLoader>& type) { type.Name("EagerLoader"); }

 protected:
  // Frame calls this hook while it is still walking the components, which is the situation the
  // assertion guards.
  void OnFrame() override { GetWorld().LoadSceneNow("menu"); }
};

TEST_F(WorldSceneTest, LoadingAtOnceFromInsideAFrameAsserts) {
#ifdef NDEBUG
  // With NDEBUG defined assert expands to nothing, so there would be no death to expect.
  GTEST_SKIP() << "assertions are compiled out of this build";
#else
  world_.LoadSceneNow("arena");
  world_.CreateObject("Loader").AddComponent<EagerLoader>();
  // The statement runs in a child process, so this one survives the abort; the text must appear in
  // what the child wrote to standard error.
  EXPECT_DEATH(world_.Frame(kFrame), "use LoadScene");
#endif
}

TEST_F(WorldTest, WithoutASceneSourceLoadsFailWithAClearMessage) {
  // No scene source is set here. The error is caught by hand because its file and message are
  // checked too, not just its type.
  try {
    world_.LoadSceneNow("arena");
    FAIL() << "loaded without a source";
  } catch (const LoadError& error) {
    // With no file to blame, the error carries the name of the scene that was asked for.
    EXPECT_EQ(error.File(), "arena");
    EXPECT_NE(std::string(error.what()).find("no asset source"), std::string::npos) << error.what();
  }
}

// ---------------------------------------------------------------------------
// Systems

// Adds a noter for its own stage the first time it steps, as a system that
// makes a companion system on first use would.
class SpawningSystem : public WorldSystem {
 public:
  explicit SpawningSystem(World& world) : world_(world) {}
  void Step(World& /*world*/) override {
    Journal().push_back("system:spawner");
    // Adds to the very stage that is being stepped, so the world's list of systems grows while it
    // is in use. The flag below keeps every later step from adding another noter.
    if (!spawned_) world_.AddSystem(FrameStage::Tweens, std::make_unique<coretest::StageNoter>("spawned"));
    spawned_ = true;
  }

 private:
  World& world_;
  bool spawned_ = false;
};

TEST_F(WorldTest, SystemOfMakesTheSystemOnceAndASystemAddedMidStageStepsFromTheNextTurn) {
  // The first call constructs the system with the world; the second must return the same object
  // rather than a new one.
  SpawningSystem& spawner = world_.SystemOf<SpawningSystem>(FrameStage::Tweens);
  EXPECT_EQ(&world_.SystemOf<SpawningSystem>(FrameStage::Tweens), &spawner);

  world_.Frame(kFrame);
  // The noter exists by now but has not stepped: a system added during its stage waits for that
  // stage's next turn. In the second frame it steps after the spawner, which was there before it.
  EXPECT_EQ(TakeJournal(), (Entries{"system:spawner"}));
  world_.Frame(kFrame);
  EXPECT_EQ(TakeJournal(), (Entries{"system:spawner", "system:spawned"}));
}

}  // namespace
}  // namespace platform
