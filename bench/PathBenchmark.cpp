// The cost of a walker's path: sampling a street loop when it is authored or
// its object moves, and the queries a follower makes each frame on a path that
// stays put (the place and rotation at a fraction, the nearest place to a point).

#include <vector>

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/path/BezierPath.h"
#include "platform/path/BezierSampling.h"

namespace {

using platform::EndOfPathInstruction;

// A closed loop round a block of about 40 by 30 units: eight segments, about 130 units long.
std::vector<glm::vec3> StreetLoop() {
  return {{0, 0, 0},   {10, 0, 0},  {15, 0, 0},   {20, 0, 0},  {30, 0, 0},   {40, 0, 5},  {40, 0, 15},
          {40, 0, 20}, {40, 0, 25}, {35, 0, 30},  {25, 0, 30}, {20, 0, 30},  {15, 0, 30}, {5, 0, 30},
          {0, 0, 25},  {0, 0, 20},  {0, 0, 15},   {-2, 1, 10}, {-5, 0, 5},   {-10, 0, 0}, {-10, 0, -5},
          {-5, 0, -5}, {-2, 0, -3}, {-1, 0, -1},  {0, 0, 0}};
}

void SamplePath(benchmark::State& state) {
  const platform::BezierPoints points{StreetLoop()};
  for (auto _ : state) {
    platform::VertexPath path = platform::SampleBezier(points, true, 0.1f);
    benchmark::DoNotOptimize(path);
  }
  state.counters["vertices"] = static_cast<double>(platform::SampleBezier(points, true, 0.1f).Vertices().size());
}
BENCHMARK(SamplePath)->Unit(benchmark::kMicrosecond);

class PathWorld {
 public:
  PathWorld() : path_(world_.CreateObject("Street").AddComponent<platform::BezierPath>()) {
    platform::GameObject& block = world_.CreateObject("Block");
    path_.GetTransform().SetParent(&block.GetTransform());
    block.GetTransform().SetPosition({100, 0, 50});
    path_.SetPoints(StreetLoop());
    path_.SetClosed(true);
  }
  [[nodiscard]] platform::BezierPath& Path() noexcept { return path_; }
  [[nodiscard]] platform::Transform& Block() noexcept { return *path_.GetTransform().GetParent(); }

 private:
  platform::Log log_{platform::Log::Options{.toStandardError = false}};
  platform::World world_{log_};
  platform::BezierPath& path_;
};

void FollowerQueries(benchmark::State& state) {
  PathWorld world;
  platform::BezierPath& path = world.Path();
  float t = 0.0f;
  for (auto _ : state) {
    t += 0.001f;
    benchmark::DoNotOptimize(path.PointAtTime(t, EndOfPathInstruction::Loop));
    benchmark::DoNotOptimize(path.RotationAtTime(t, EndOfPathInstruction::Loop));
  }
}
BENCHMARK(FollowerQueries);

// A road that moves under its traffic every frame: one follower's queries on it.
void QueriesOnAMovingPath(benchmark::State& state) {
  PathWorld world;
  platform::BezierPath& path = world.Path();
  float t = 0.0f;
  for (auto _ : state) {
    t += 0.001f;
    world.Block().SetPosition({100.0f + t, 0.0f, 50.0f});
    benchmark::DoNotOptimize(path.PointAtTime(t, EndOfPathInstruction::Loop));
    benchmark::DoNotOptimize(path.RotationAtTime(t, EndOfPathInstruction::Loop));
  }
}
BENCHMARK(QueriesOnAMovingPath)->Unit(benchmark::kMicrosecond);

void ClosestDistance(benchmark::State& state) {
  PathWorld world;
  platform::BezierPath& path = world.Path();
  float x = 0.0f;
  for (auto _ : state) {
    x = x > 40.0f ? -10.0f : x + 0.37f;
    benchmark::DoNotOptimize(path.ClosestDistanceAlongPath({100.0f + x, 0.0f, 60.0f}));
  }
}
BENCHMARK(ClosestDistance)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
