// One World::Frame of a busy level: many objects whose OnFrame moves them, and
// a few hundred routines waiting for different lengths of time, so that every
// frame resumes some of them. The two smaller cases split the cost between
// the frame hooks and the routine scheduler.

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {

using platform::Component;
using platform::GameObject;
using platform::Handle;
using platform::Routine;
using platform::TypeBuilder;
using platform::World;

constexpr double kFrameSeconds = 1.0 / 60.0;

// Drifts and turns a little every frame, as props, clouds and patrols do.
class Drifter : public Component {
 public:
  float speed = 0.5f;  // metres per second along the object's own forward axis; default 0.5
  float spin = 30.0f;  // degrees per second about the world's up axis; default 30

  static void Describe(TypeBuilder<Drifter>& type) {
    type.Name("Drifter").Field("speed", &Drifter::speed).Field("spin", &Drifter::spin);
  }

 protected:
  void OnFrame() override {
    const float delta = GetWorld().GetTime().DeltaTime();
    platform::Transform& transform = GetTransform();
    transform.Translate({0.0f, 0.0f, speed * delta});
    transform.Rotate({0.0f, spin * delta, 0.0f}, platform::Space::World);
  }
};

// Beats for ever: waits its period, then one more frame, and counts the beat.
// A period of 0 makes it beat every frame.
class Pacer : public Component {
 public:
  float period = 0.25f;  // seconds of game time between beats; default 0.25
  std::int64_t beats = 0;

  static void Describe(TypeBuilder<Pacer>& type) { type.Name("Pacer").Field("period", &Pacer::period); }

 protected:
  void OnFirstFrame() override { StartRoutine(Beat()); }

 private:
  Routine Beat() {
    for (;;) {
      if (period > 0.0f) co_await platform::Wait(period);
      co_await platform::NextFrame();
      ++beats;
    }
  }
};

// Periods from 0 (every frame) to 0.45 s, so a different handful is due each frame.
float PeriodOf(int index) { return static_cast<float>(index % 10) * 0.05f; }

void Frame(benchmark::State& state) {
  // Set-up: the objects, then one frame so that every OnFirstFrame has run
  // and every routine is waiting.
  const int drifters = static_cast<int>(state.range(0));
  const int pacers = static_cast<int>(state.range(1));
  platform::Log log{platform::Log::Options{.toStandardError = false}};
  World world{log, 7};
  for (int i = 0; i < drifters; ++i) {
    GameObject& object = world.CreateObject("Drifter" + std::to_string(i));
    object.GetTransform().SetLocalPosition({static_cast<float>(i % 50), 0.0f, static_cast<float>(i / 50)});
    Drifter& drifter = object.AddComponent<Drifter>();
    drifter.speed = 0.1f + static_cast<float>(i % 7) * 0.1f;
  }
  std::vector<Handle<Pacer>> pacerHandles;
  for (int i = 0; i < pacers; ++i) {
    Pacer& pacer = world.CreateObject("Pacer" + std::to_string(i)).AddComponent<Pacer>();
    pacer.period = PeriodOf(i);
    pacerHandles.emplace_back(pacer);
  }
  world.Frame(kFrameSeconds);

  // The measured work: one frame.
  for (auto _ : state) world.Frame(kFrameSeconds);

  // Clean-up: report how many routines ran, to show the frames did real work.
  std::int64_t beats = 0;
  for (const Handle<Pacer>& pacer : pacerHandles) beats += pacer->beats;
  state.counters["routines"] = static_cast<double>(world.RunningRoutineCount());
  state.counters["beats/frame"] = static_cast<double>(beats) / static_cast<double>(state.iterations() + 1);
}

}  // namespace

BENCHMARK(Frame)
    ->ArgNames({"drifters", "pacers"})
    ->Args({2000, 200})
    ->Args({2000, 0})
    ->Args({0, 200})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
