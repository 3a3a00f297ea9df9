// Copying a 50-object prefab with World::Instantiate, as a level does when it
// spawns a squad. The prefab is a real template: a file written at start-up
// into a temporary folder and built by the scene loader. Its components hold
// values and references into the tree, which every copy must remap.
//
//   Instantiate            the copy alone (manual timing; destroyed untimed)
//   InstantiateAndDestroy  the copy, its Destroy, and the frame that frees it,
//                          beside 0 or 2,000 other objects with a component each

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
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

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kUnits = 7;  // each unit is 7 objects; with the squad's root, 50

class Unit : public Component {
 public:
  int health = 3;                  // hits it takes; default 3
  float speed = 1.5f;              // metres per second; default 1.5
  std::string role = "rifle";      // shown in the squad panel; default "rifle"
  platform::Color tint;            // body colour; default white
  std::vector<int> route;          // waypoint indices, in order; default none
  Handle<GameObject> head;         // the object its head shots aim at; default none

  static void Describe(TypeBuilder<Unit>& type) {
    type.Name("Unit")
        .Field("health", &Unit::health)
        .Field("speed", &Unit::speed)
        .Field("role", &Unit::role)
        .Field("tint", &Unit::tint)
        .Field("route", &Unit::route)
        .Field("head", &Unit::head);
  }
};

class Part : public Component {
 public:
  float mass = 1.0f;               // kilograms; default 1
  Handle<Part> attachedTo;         // the part it hangs from; default none
  Handle<Unit> owner;              // the unit it belongs to; default none

  static void Describe(TypeBuilder<Part>& type) {
    type.Name("Part").Field("mass", &Part::mass).Field("attachedTo", &Part::attachedTo).Field("owner", &Part::owner);
  }
};

class Squad : public Component {
 public:
  std::string callSign = "Alpha";  // default "Alpha"
  float morale = 1.0f;             // 0 to 1; default 1
  Handle<Unit> leader;             // default none

  static void Describe(TypeBuilder<Squad>& type) {
    type.Name("Squad")
        .Field("callSign", &Squad::callSign)
        .Field("morale", &Squad::morale)
        .Field("leader", &Squad::leader);
  }
};

json Reference(const std::string& path, const char* component = nullptr) {
  json reference{{"ref", path}};
  if (component != nullptr) reference["component"] = component;
  return reference;
}

json PartObject(const std::string& name, const std::string& unit, const std::string& parentPath, float mass) {
  json part{{"type", "Part"}, {"mass", mass}, {"owner", Reference(unit, "Unit")}};
  if (!parentPath.empty()) part["attachedTo"] = Reference(parentPath, "Part");
  return {{"name", name}, {"position", {0.0, 0.4, 0.0}}, {"components", json::array({part})}};
}

// Unit<i> / Body / {Head, ArmL, ArmR}, and Unit<i> / Gun / Muzzle.
json UnitObject(int index) {
  const std::string unit = "Unit" + std::to_string(index);
  json body = PartObject("Body", unit, "", 30.0f);
  body["children"] = {PartObject("Head", unit, unit + "/Body", 5.0f), {{"name", "ArmL"}, {"position", {-0.3, 0, 0}}},
                      {{"name", "ArmR"}, {"position", {0.3, 0, 0}}}};
  json gun = PartObject("Gun", unit, unit + "/Body", 4.0f);
  gun["rotation"] = {0, 90, 0};
  gun["children"] = {PartObject("Muzzle", unit, unit + "/Gun", 0.2f)};
  json fields{{"type", "Unit"},   {"health", 3 + index % 3}, {"speed", 1.5},
              {"role", index == 0 ? "leader" : "rifle"},     {"tint", "#6b8e23"},
              {"route", {index, index + 1, index + 2}},     {"head", Reference(unit + "/Body/Head")}};
  return {{"name", unit},
          {"position", {index * 2.0, 0.0, 0.0}},
          {"components", json::array({fields})},
          {"children", {body, gun}}};
}

json SquadPrefab() {
  json units = json::array();
  for (int i = 0; i < kUnits; ++i) units.push_back(UnitObject(i));
  json squad{{"type", "Squad"}, {"callSign", "Alpha"}, {"morale", 0.8}, {"leader", Reference("Unit0", "Unit")}};
  return {{"object", {{"name", "Squad"}, {"components", json::array({squad})}, {"children", units}}}};
}

std::filesystem::path MakeAssetFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "instantiate-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder from " + pattern);
  std::filesystem::create_directories(std::filesystem::path(pattern) / "prefabs");
  std::ofstream(std::filesystem::path(pattern) / "prefabs" / "squad.json") << SquadPrefab().dump(2);
  return pattern;
}

int CountTree(const GameObject& root) {
  int count = 1;
  for (const platform::Transform* child : root.GetTransform().Children()) count += CountTree(child->GetGameObject());
  return count;
}

// A world that has loaded the squad's template, beside some objects that
// stand for the rest of a level.
struct Stage {
  explicit Stage(const std::filesystem::path& folder, int bystanders) : loader(platform::AssetPaths({folder})) {
    world.Types().Register<Unit>();
    world.Types().Register<Part>();
    world.Types().Register<Squad>();
    world.SetSceneSource(&loader);
    for (int i = 0; i < bystanders; ++i) world.CreateObject("Bystander").AddComponent<Part>();
    world.Frame(kFrameSeconds);
  }
  GameObject& Template() { return loader.PrefabTemplate(world, "squad"); }

  platform::Log log{platform::Log::Options{.toStandardError = false}};
  platform::SceneLoader loader;
  World world{log, 7};
};

void Instantiate(benchmark::State& state, const std::filesystem::path& folder) {
  // Set-up
  Stage stage(folder, 0);
  const GameObject& squad = stage.Template();

  // The measured work: the copy only; its destruction is not timed.
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    GameObject& copy = stage.world.Instantiate(squad);
    const auto stop = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    stage.world.Destroy(copy);
    stage.world.Frame(kFrameSeconds);
  }

  // Clean-up happens as the stage goes; report the size of what was copied.
  state.counters["objects"] = CountTree(squad);
}

void InstantiateAndDestroy(benchmark::State& state, const std::filesystem::path& folder) {
  // Set-up
  Stage stage(folder, static_cast<int>(state.range(0)));
  const GameObject& squad = stage.Template();

  // The measured work: a copy's whole life. It goes in the frame it was made
  // in, so none of its own frame hooks run.
  for (auto _ : state) {
    stage.world.Destroy(stage.world.Instantiate(squad));
    stage.world.Frame(kFrameSeconds);
  }

  // Clean-up happens as the stage goes.
  state.counters["objects"] = CountTree(squad);
}

}  // namespace

int main(int argc, char** argv) {
  // Set-up: the prefab file, and the benchmarks that read it.
  const std::filesystem::path folder = MakeAssetFolder();
  benchmark::RegisterBenchmark("Instantiate", Instantiate, folder)->UseManualTime()->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("InstantiateAndDestroy", InstantiateAndDestroy, folder)
      ->ArgName("bystanders")
      ->Arg(0)
      ->Arg(2000)
      ->Unit(benchmark::kMicrosecond);

  // The measured work
  benchmark::Initialize(&argc, argv);
  if (!benchmark::ReportUnrecognizedArguments(argc, argv)) benchmark::RunSpecifiedBenchmarks();

  // Clean-up
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
