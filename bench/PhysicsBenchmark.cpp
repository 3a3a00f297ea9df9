// The physics under a level's load.
//
// RayCasts: 1,000 ray casts of 200 units in a world of 60 colliders, from
// origins and in directions spread over the scene, as aiming, firing and
// surface marks cast them.
//
// Level: a level-sized world run for 3,000 frames of 1/60 s: a ground, 30
// characters (a capsule body and, 2 units ahead, a sphere reach trigger of
// radius 1.5 that meets only other characters' bodies), 6 of them walking
// circles of radius 3 at 4 units a second through their neighbours' reach, 10 box zoom
// volumes of 4 x 3 x 4 on layer 9 standing apart, 5 boxes falling to rest, a
// scope ray of 200 units each frame that skips the zoom layer from a camera
// sweeping yaw and pitch, and 15 short rays every 60th frame that see it. The
// argument is the physics rate: 50 steps a second as the game runs, or 60 (one
// step a frame). One iteration is the whole run; its counters are the mean and
// 99th percentile of the frame time in microseconds (the first frame, which
// builds the simulation, apart), the trigger-entered deliveries and the peak
// resident memory of the process.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "shared/SceneConventions.h"

namespace {

using platform::BoxCollider;
using platform::CapsuleCollider;
using platform::Component;
using platform::GameObject;
using platform::PhysicsWorld;
using platform::Rigidbody;
using platform::SphereCollider;
using platform::TypeBuilder;
using platform::World;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kRayLength = 200.0f;

// A spread of values from a fixed seed, so every run casts the same rays.
class Scatter {
 public:
  float Next(float low, float high) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    const auto unit = static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
    return low + (high - low) * unit;
  }

 private:
  std::uint64_t state_ = 12345;
};

void MakeGround(World& world) {
  GameObject& ground = world.CreateObject("Ground");
  ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  ground.AddComponent<BoxCollider>().size = {100.0f, 1.0f, 100.0f};
}

void RayCasts(benchmark::State& state) {
  platform::Log log{platform::Log::Options{.toStandardError = false}};
  World world{log};
  MakeGround(world);
  Scatter scatter;
  for (int i = 0; i < 59; ++i) {
    GameObject& prop = world.CreateObject("Prop" + std::to_string(i));
    prop.GetTransform().SetPosition({scatter.Next(-20, 20), scatter.Next(0, 4), scatter.Next(-20, 20)});
    if (i % 3 == 0) prop.AddComponent<SphereCollider>();
    if (i % 3 == 1) prop.AddComponent<BoxCollider>().size = {1.0f, 2.0f, 1.0f};
    if (i % 3 == 2) prop.AddComponent<CapsuleCollider>();
  }
  std::vector<std::pair<glm::vec3, glm::vec3>> rays;
  for (int i = 0; i < 1000; ++i) {
    rays.emplace_back(glm::vec3(scatter.Next(-25, 25), scatter.Next(1, 6), -30.0f),
                      glm::vec3(scatter.Next(-0.5f, 0.5f), scatter.Next(-0.2f, 0.05f), 1.0f));
  }
  PhysicsWorld& physics = PhysicsWorld::Of(world);
  world.Frame(kFrameSeconds);

  std::int64_t hits = 0;
  for (auto _ : state) {
    for (const auto& [origin, direction] : rays) hits += physics.RayCast(origin, direction, kRayLength) ? 1 : 0;
  }
  state.counters["hits/cast"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * 1000);
}

// Counts every trigger-entered its object is told of.
class TriggerCounter : public Component {
 public:
  static void Describe(TypeBuilder<TriggerCounter>& type) { type.Name("TriggerCounter"); }
  std::int64_t* count = nullptr;

 protected:
  void OnTriggerEntered(platform::Collider& /*other*/) override { ++*count; }
};

// Walks a circle around where it started, facing the way it goes.
class Walker : public Component {
 public:
  static void Describe(TypeBuilder<Walker>& type) { type.Name("Walker"); }
  glm::vec3 centre{0.0f};
  float radius = 3.0f;
  float speed = 4.0f;  // units a second along the circle
  float angle = 0.0f;  // radians along the circle

 protected:
  void OnFrame() override {
    angle += speed / radius * GetWorld().GetTime().DeltaTime();
    const glm::vec3 along(std::cos(angle), 0.0f, std::sin(angle));
    const glm::vec3 at = centre + radius * along;
    GetTransform().SetPosition(at);
    GetTransform().LookAt(at + glm::vec3(-along.z, 0.0f, along.x));
  }
};

// The level's scope: sweeps its view and casts along its centre every frame,
// past the zoom volumes as a shot flies, and scatters a handful of short rays
// every 60th frame, as surface marks do, which see every layer a ray sees by
// default.
class Scope : public Component {
 public:
  static void Describe(TypeBuilder<Scope>& type) { type.Name("Scope"); }
  std::int64_t hits = 0;

 protected:
  void OnLateFrame() override {
    World& world = GetWorld();
    const auto t = static_cast<float>(world.GetTime().GameTime());
    GetTransform().SetEulerAngles({8.0f + 7.0f * std::sin(t * 0.7f), 30.0f * std::sin(t * 0.5f), 0.0f});
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    const platform::LayerMask shotLayers = platform::kAllLayers & ~platform::LayerBit(layer::kZoom);
    if (physics.RayCast(GetTransform().Position(), GetTransform().Forward(), kRayLength, shotLayers)) ++hits;
    if (world.GetTime().FrameCount() % 60 != 0) return;
    for (int i = 0; i < 15; ++i) {
      const glm::vec3 from(scatter_.Next(-10, 10), 2.0f, scatter_.Next(-8, 8));
      const glm::vec3 direction(scatter_.Next(-1, 1), -1.0f, scatter_.Next(-1, 1));
      if (physics.RayCast(from, direction, 3.0f)) ++hits;
    }
  }

 private:
  Scatter scatter_;
};

// Each character's reach trigger stands 2 units ahead of it, clear of its own
// body and of the ground, on a layer of its own that meets neither itself nor
// the crates' nor the zoom volumes': a reach is only ever entered by another
// character's body.
constexpr int kReachLayer = 10;
constexpr int kCrateLayer = 11;

void BuildLevel(World& world, std::int64_t& triggerCount) {
  PhysicsWorld& physics = PhysicsWorld::Of(world);
  physics.SetLayersCollide(kReachLayer, kReachLayer, false);
  physics.SetLayersCollide(kReachLayer, kCrateLayer, false);
  physics.SetLayersCollide(kReachLayer, layer::kZoom, false);
  MakeGround(world);
  for (int i = 0; i < 30; ++i) {
    GameObject& character = world.CreateObject("Char" + std::to_string(i));
    const glm::vec3 place(-10.0f + 4.0f * static_cast<float>(i % 6), 0.0f, -8.0f + 4.0f * static_cast<float>(i / 6));
    character.GetTransform().SetPosition(place);
    GameObject& body = world.CreateObject("Body", &character.GetTransform());
    body.GetTransform().SetLocalPosition({0.0f, 0.9f, 0.0f});
    CapsuleCollider& capsule = body.AddComponent<CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    body.AddComponent<TriggerCounter>().count = &triggerCount;
    GameObject& reach = world.CreateObject("Reach", &character.GetTransform());
    reach.SetLayer(kReachLayer);
    reach.GetTransform().SetLocalPosition({0.0f, 1.6f, 2.0f});
    SphereCollider& sphere = reach.AddComponent<SphereCollider>();
    sphere.radius = 1.5f;
    sphere.isTrigger = true;
    reach.AddComponent<TriggerCounter>().count = &triggerCount;
    if (i % 5 == 4) {
      Walker& walker = character.AddComponent<Walker>();
      walker.centre = place;
      walker.angle = static_cast<float>(i) * 0.9f;
    }
  }
  for (int i = 0; i < 10; ++i) {
    GameObject& zoom = world.CreateObject("Zoom" + std::to_string(i));
    zoom.SetLayer(layer::kZoom);
    zoom.SetTag(std::string(tag::kZoom));
    zoom.GetTransform().SetPosition({-22.5f + 5.0f * static_cast<float>(i), 0.1f, 25.0f});
    BoxCollider& volume = zoom.AddComponent<BoxCollider>();
    volume.size = {4.0f, 3.0f, 4.0f};
    volume.center = {0.0f, 1.5f, 0.0f};
    volume.isTrigger = true;
  }
  for (int i = 0; i < 5; ++i) {
    GameObject& crate = world.CreateObject("Crate" + std::to_string(i));
    crate.SetLayer(kCrateLayer);
    crate.GetTransform().SetPosition({-20.0f + 3.0f * static_cast<float>(i), 4.0f + static_cast<float>(i), 15.0f});
    crate.GetTransform().SetEulerAngles({10.0f * static_cast<float>(i), 20.0f, 0.0f});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
  }
  GameObject& camera = world.CreateObject("Camera");
  camera.GetTransform().SetPosition({0.0f, 3.0f, -20.0f});
  camera.AddComponent<Scope>();
}

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void Level(benchmark::State& state) {
  constexpr int kFrames = 3000;
  std::vector<double> micros;
  std::int64_t triggerCount = 0;
  for (auto _ : state) {
    platform::Log log{platform::Log::Options{.toStandardError = false}};
    World world{log};
    world.GetTime().SetFixedDeltaTime(1.0f / static_cast<float>(state.range(0)));
    triggerCount = 0;
    BuildLevel(world, triggerCount);
    micros.clear();
    for (int frame = 0; frame < kFrames; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      world.Frame(kFrameSeconds);
      const auto end = std::chrono::steady_clock::now();
      if (frame > 0) micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
  }
  std::sort(micros.begin(), micros.end());
  state.counters["mean_us"] = std::accumulate(micros.begin(), micros.end(), 0.0) / static_cast<double>(micros.size());
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["triggers"] = static_cast<double>(triggerCount);
  state.counters["peak_MB"] = static_cast<double>(PeakResidentKilobytes()) / 1024.0;
}

}  // namespace

BENCHMARK(RayCasts)->Unit(benchmark::kMicrosecond);
BENCHMARK(Level)->ArgName("physics_hz")->Arg(50)->Arg(60)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
