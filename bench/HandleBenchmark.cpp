// What a weak handle costs: reading 1,000 handles to components, as the
// engine's systems and the game's components do many times a frame, and
// making them, as a tween, a routine or a queued call does when it keeps one.
// Every tenth target has been destroyed, so some reads come back empty.

#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {

using platform::Handle;

class Marker : public platform::Component {
 public:
  static void Describe(platform::TypeBuilder<Marker>& type) { type.Name("Marker"); }
  int value = 1;
};

class MarkedWorld {
 public:
  static constexpr int kTargets = 1000;

  MarkedWorld() {
    for (int i = 0; i < kTargets; ++i) {
      Marker& marker = world_.CreateObject("Marked").AddComponent<Marker>();
      handles_.emplace_back(marker);
      if (i % 10 == 0) {
        world_.Destroy(marker.GetGameObject());
      } else {
        living_.push_back(&marker);
      }
    }
    world_.Frame(1.0 / 60.0);
  }
  [[nodiscard]] const std::vector<Handle<Marker>>& Handles() const noexcept { return handles_; }
  [[nodiscard]] const std::vector<Marker*>& Living() const noexcept { return living_; }

 private:
  platform::Log log_{platform::Log::Options{.toStandardError = false}};
  platform::World world_{log_};
  std::vector<Handle<Marker>> handles_;
  std::vector<Marker*> living_;
};

void ResolveHandles(benchmark::State& state) {
  const MarkedWorld world;
  const std::vector<Handle<Marker>>& handles = world.Handles();
  for (auto _ : state) {
    int sum = 0;
    for (const Handle<Marker>& handle : handles) {
      if (const Marker* marker = handle.Get()) sum += marker->value;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * MarkedWorld::kTargets);
}
BENCHMARK(ResolveHandles);

void MakeHandles(benchmark::State& state) {
  const MarkedWorld world;
  const std::vector<Marker*>& living = world.Living();
  std::vector<Handle<Marker>> kept(living.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < living.size(); ++i) kept[i] = living[i];
    benchmark::DoNotOptimize(kept.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(living.size()));
}
BENCHMARK(MakeHandles);

}  // namespace

BENCHMARK_MAIN();
