// One frame of a world whose only work is 500 running tweens, a mix of what a busy
// screen has: coins flying to the counter (moves), captions popping (scales),
// panels fading (alpha) and markers turning (rotations). Each tween is made to
// last far longer than the run, so every iteration advances all 500.

#include <benchmark/benchmark.h>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenManager.h"

namespace {

using platform::TweenManager;

// A coloured element, as an image or a label is.
class Swatch : public platform::Component {
 public:
  static void Describe(platform::TypeBuilder<Swatch>& type) { type.Name("Swatch"); }
  [[nodiscard]] platform::Color GetColor() const { return color_; }
  void SetColor(platform::Color color) { color_ = color; }

 private:
  platform::Color color_;
};

void TweenFrame(benchmark::State& state) {
  platform::Log log(platform::Log::Options{.toStandardError = false});
  platform::World world(log);
  TweenManager& tweens = TweenManager::Of(world);
  constexpr float kLongerThanTheRun = 1.0e6f;
  for (int i = 0; i < 500; ++i) {
    platform::GameObject& object = world.CreateObject("Tweened");
    platform::Transform& transform = object.GetTransform();
    switch (i % 4) {
      case 0: tweens.Move(transform, {10.0f, 5.0f, 2.0f}, kLongerThanTheRun); break;
      case 1: tweens.Scale(transform, {2.0f, 2.0f, 2.0f}, kLongerThanTheRun, {.ease = platform::Ease::OutBack}); break;
      case 2: tweens.Fade(object.AddComponent<Swatch>(), 0.0f, kLongerThanTheRun); break;
      case 3: tweens.Rotate(transform, {10.0f, 170.0f, 0.0f}, kLongerThanTheRun); break;
    }
  }
  for (auto _ : state) world.Frame(1.0 / 60.0);
  state.counters["tweens"] = static_cast<double>(tweens.RunningCount());
}
BENCHMARK(TweenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
