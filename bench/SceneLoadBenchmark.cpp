// Loading a 500-object scene with World::LoadSceneNow, as the game does at
// every level change. Each load replaces the scene loaded before it, so the
// time includes taking the previous copy down. The scene is written at
// start-up into a temporary folder: twenty zones of nested crates and guard
// prefab instances with overrides, a HUD, and references by path between them.
//
//   LoadScene       read, parse and build the scene, and replace the old one
//   ParseSceneFile  only the JSON parse of the same file, for comparison

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene_io/AssetPaths.h"
#include "platform/scene_io/SceneLoader.h"

namespace {

using platform::Component;
using platform::GameObject;
using platform::Handle;
using platform::TypeBuilder;
using platform::World;
using nlohmann::json;

constexpr int kZones = 20;
constexpr int kCratesPerZone = 6;
constexpr int kGuardsPerZone = 2;
constexpr int kHudLabels = 17;

class Guard : public Component {
 public:
  int health = 3;                  // hits it takes; default 3
  float alertRadius = 8.0f;        // metres; default 8
  std::vector<int> patrol;         // waypoint indices, in order; default none
  Handle<GameObject> head;         // where head shots land; default none

  static void Describe(TypeBuilder<Guard>& type) {
    type.Name("Guard")
        .Field("health", &Guard::health)
        .Field("alertRadius", &Guard::alertRadius)
        .Field("patrol", &Guard::patrol)
        .Field("head", &Guard::head);
  }
};

class Prop : public Component {
 public:
  float mass = 10.0f;              // kilograms; default 10
  int points = 0;                  // score for breaking it; default 0
  platform::Color tint;            // default white
  Handle<GameObject> anchor;       // the object it rests on; default none

  static void Describe(TypeBuilder<Prop>& type) {
    type.Name("Prop")
        .Field("mass", &Prop::mass)
        .Field("points", &Prop::points)
        .Field("tint", &Prop::tint)
        .Field("anchor", &Prop::anchor);
  }
};

class Zone : public Component {
 public:
  int index = 0;                   // order of play; default 0
  std::string title;               // shown on entry; default empty
  Handle<Guard> firstGuard;        // default none
  Handle<GameObject> spawn;        // default none

  static void Describe(TypeBuilder<Zone>& type) {
    type.Name("Zone")
        .Field("index", &Zone::index)
        .Field("title", &Zone::title)
        .Field("firstGuard", &Zone::firstGuard)
        .Field("spawn", &Zone::spawn);
  }
};

class Label : public Component {
 public:
  std::string text;                // default empty
  platform::Color color;           // default white
  Handle<Zone> zone;               // the zone it reports on; default none

  static void Describe(TypeBuilder<Label>& type) {
    type.Name("Label").Field("text", &Label::text).Field("color", &Label::color).Field("zone", &Label::zone);
  }
};

json Reference(const std::string& path, const char* component = nullptr) {
  json reference{{"ref", path}};
  if (component != nullptr) reference["component"] = component;
  return reference;
}

// Guard / Body / {Head, Gun}, and Guard / Hat: five objects.
json GuardPrefab() {
  json head{{"name", "Head"}, {"position", {0, 0.6, 0}}};
  json gun{{"name", "Gun"}, {"position", {0.3, 0.2, 0.2}}, {"rotation", {0, 90, 0}}};
  json body{{"name", "Body"}, {"position", {0, 1, 0}}, {"children", {head, gun}}};
  json guard{{"type", "Guard"}, {"health", 3}, {"alertRadius", 8}, {"patrol", {0, 1, 2, 1}},
             {"head", Reference("Body/Head")}};
  return {{"object", {{"name", "Guard"}, {"tag", "Enemy"}, {"layer", 8}, {"components", json::array({guard})},
                      {"children", {body, {{"name", "Hat"}, {"position", {0, 1.9, 0}}}}}}}};
}

json Crate(const std::string& zone, int index) {
  const std::string name = "Crate" + std::to_string(index);
  json crate{{"type", "Prop"}, {"mass", 20 + index}, {"points", 10}, {"tint", "#8b5a2b"},
             {"anchor", Reference(zone + "/Props")}};
  json lid{{"type", "Prop"}, {"mass", 2}, {"tint", {0.5, 0.3, 0.1}}, {"anchor", Reference(zone + "/Props/" + name)}};
  return {{"name", name},
          {"position", {index * 1.5, 0, 0}},
          {"rotation", {0, index * 15, 0}},
          {"scale", {1, 1 + 0.1 * index, 1}},
          {"components", json::array({crate})},
          {"children", {{{"name", "Lid"}, {"position", {0, 1, 0}}, {"components", json::array({lid})}}}}};
}

json GuardInstance(int zone, int index) {
  json overrides{{"", {{"components", {{"Guard", {{"health", 2 + index}}}}}}},
                 {"Hat", {{"active", index == 0}}}};
  return {{"prefab", "guard"},
          {"name", "Guard" + std::to_string(index)},
          {"position", {zone * 10.0, 0, index * 3.0}},
          {"overrides", overrides}};
}

// Zone<i> / Props / Crate<j> / Lid, and Zone<i> / Guard<k> (a prefab instance).
json ZoneObject(int index) {
  const std::string name = "Zone" + std::to_string(index);
  json crates = json::array();
  for (int i = 0; i < kCratesPerZone; ++i) crates.push_back(Crate(name, i));
  json children = {{{"name", "Props"}, {"children", crates}}};
  for (int i = 0; i < kGuardsPerZone; ++i) children.push_back(GuardInstance(index, i));
  json zone{{"type", "Zone"},
            {"index", index},
            {"title", "Sector " + std::to_string(index + 1)},
            {"firstGuard", Reference(name + "/Guard0", "Guard")},
            {"spawn", Reference(name + "/Props/Crate0")}};
  return {{"name", name}, {"position", {index * 10.0, 0, 0}}, {"components", json::array({zone})}, {"children", children}};
}

json HudObject() {
  json labels = json::array();
  for (int i = 0; i < kHudLabels; ++i) {
    json label{{"type", "Label"}, {"text", "Sector " + std::to_string(i + 1)}, {"color", "#ffffffcc"},
               {"zone", Reference("Zone" + std::to_string(i % kZones), "Zone")}};
    labels.push_back({{"name", "Label" + std::to_string(i)}, {"layer", 5}, {"components", json::array({label})}});
  }
  return {{"name", "Hud"}, {"layer", 5}, {"children", labels}};
}

json YardScene() {
  json objects = {{{"name", "Camera"}, {"position", {0, 2, -17}}, {"rotation", {10, 0, 0}}},
                  {{"name", "Spare"}, {"active", false}}, HudObject()};
  for (int i = 0; i < kZones; ++i) objects.push_back(ZoneObject(i));
  return {{"objects", objects}};
}

std::filesystem::path MakeAssetFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "scene-load-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder from " + pattern);
  const std::filesystem::path folder = pattern;
  std::filesystem::create_directories(folder / "scenes");
  std::filesystem::create_directories(folder / "prefabs");
  std::ofstream(folder / "prefabs" / "guard.json") << GuardPrefab().dump(2);
  std::ofstream(folder / "scenes" / "yard.json") << YardScene().dump(2);
  return folder;
}

int CountTree(const GameObject& root) {
  int count = 1;
  for (const platform::Transform* child : root.GetTransform().Children()) count += CountTree(child->GetGameObject());
  return count;
}

void LoadScene(benchmark::State& state, const std::filesystem::path& folder) {
  // Set-up: a first load, so that every measured load also replaces a scene.
  platform::Log log{platform::Log::Options{.toStandardError = false}};
  platform::SceneLoader loader{platform::AssetPaths({folder})};
  World world{log, 7};
  world.Types().Register<Guard>();
  world.Types().Register<Prop>();
  world.Types().Register<Zone>();
  world.Types().Register<Label>();
  world.SetSceneSource(&loader);
  world.LoadSceneNow("yard");

  // The measured work
  for (auto _ : state) world.LoadSceneNow("yard");

  // Clean-up: report the size of what was loaded.
  int objects = 0;
  for (const GameObject* root : world.Scenes().front()->Roots()) objects += CountTree(*root);
  state.counters["objects"] = objects;
}

void ParseSceneFile(benchmark::State& state, const std::filesystem::path& folder) {
  // Set-up
  std::ostringstream text;
  text << std::ifstream(folder / "scenes" / "yard.json").rdbuf();
  const std::string file = text.str();

  // The measured work
  for (auto _ : state) benchmark::DoNotOptimize(json::parse(file));

  // Clean-up: nothing to release; report the file's size.
  state.counters["bytes"] = static_cast<double>(file.size());
}

}  // namespace

int main(int argc, char** argv) {
  // Set-up: the scene and prefab files, and the benchmarks that read them.
  const std::filesystem::path folder = MakeAssetFolder();
  benchmark::RegisterBenchmark("LoadScene", LoadScene, folder)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ParseSceneFile", ParseSceneFile, folder)->Unit(benchmark::kMillisecond);

  // The measured work
  benchmark::Initialize(&argc, argv);
  if (!benchmark::ReportUnrecognizedArguments(argc, argv)) benchmark::RunSpecifiedBenchmarks();

  // Clean-up
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
