// The interface's event system finding what lies under the pointer, over 300
// interface elements on three canvases: each canvas holds ten panels, each
// panel a row of images, labels and buttons, some panels turned or scaled, so
// that every test walks the whole tree and inverts each element's placement.

#include <array>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using platform::GameObject;
using platform::RectTransform;
using platform::World;

constexpr int kCanvases = 3;
constexpr int kPanelsPerCanvas = 10;
constexpr int kItemsPerPanel = 9;  // with the panel: 100 elements a canvas

RectTransform& AddRect(World& world, GameObject& parent, int index, glm::vec2 position, glm::vec2 size) {
  GameObject& object = world.CreateObject("Element" + std::to_string(index), &parent.GetTransform());
  RectTransform& rect = object.AddComponent<RectTransform>();
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

void BuildInterface(World& world) {
  int made = 0;
  for (int c = 0; c < kCanvases; ++c) {
    GameObject& canvas = world.CreateObject("Canvas" + std::to_string(c));
    canvas.AddComponent<platform::Canvas>().sortingOrder = c * 10;
    for (int p = 0; p < kPanelsPerCanvas; ++p) {
      const glm::vec2 at(static_cast<float>((p % 2) * 500 - 250), static_cast<float>(p * 180 - 810));
      RectTransform& panel = AddRect(world, canvas, made++, at, {480, 160});
      GameObject& panelObject = panel.GetGameObject();
      panelObject.AddComponent<platform::CanvasGroup>();
      panelObject.AddComponent<platform::Image>();
      if (p % 3 == 1) panel.GetTransform().SetLocalEulerAngles({0, 0, 10});
      if (p % 3 == 2) panel.GetTransform().SetLocalScale({0.9f, 0.9f, 1});
      for (int i = 0; i < kItemsPerPanel; ++i) {
        RectTransform& item = AddRect(world, panelObject, made++, {static_cast<float>(i * 50 - 200), 0}, {40, 120});
        GameObject& itemObject = item.GetGameObject();
        switch (i % 3) {
          case 0: itemObject.AddComponent<platform::Image>(); break;
          case 1: itemObject.AddComponent<platform::Text>().text = "label"; break;
          default: itemObject.AddComponent<platform::Button>(); break;
        }
      }
    }
  }
}

// Points spread over the screen: on panels, between them and off every element.
std::vector<glm::vec2> Probes() {
  std::vector<glm::vec2> points;
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 4; ++y) points.emplace_back(135.0f + 270.0f * static_cast<float>(x), 120.0f + 480.0f * static_cast<float>(y));
  }
  return points;
}

void HitTest(benchmark::State& state) {
  platform::Log log{platform::Log::Options{.toStandardError = false}};
  World world{log, 7};
  BuildInterface(world);
  const platform::EventSystem& events = platform::EventSystem::Of(world);
  const std::vector<glm::vec2> probes = Probes();
  std::size_t next = 0;
  int hits = 0;
  for (auto _ : state) {
    const platform::PointerHit hit = events.HitTest(probes[next]);
    benchmark::DoNotOptimize(hit);
    hits += hit.element != nullptr ? 1 : 0;
    next = (next + 1) % probes.size();
  }
  state.counters["elements"] = kCanvases * kPanelsPerCanvas * (kItemsPerPanel + 1);
  state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// A finger that presses on even frames and lifts on odd ones, at one point.
class Tapper : public platform::InputSource {
 public:
  explicit Tapper(glm::vec2 at) noexcept : at_(at) {}
  void Poll(platform::Input& input, double) override {
    if (input.PointerHeld()) {
      input.Lift(at_);
    } else {
      input.Press(at_);
    }
  }

 private:
  glm::vec2 at_;
};

void TapFrames(benchmark::State& state) {
  platform::Log log{platform::Log::Options{.toStandardError = false}};
  World world{log, 7};
  BuildInterface(world);
  Tapper finger({540.0f, 960.0f});
  world.SetInputSource(&finger);
  world.Frame(1.0 / 60.0);
  for (auto _ : state) world.Frame(1.0 / 60.0);
}

}  // namespace

BENCHMARK(HitTest)->Unit(benchmark::kMicrosecond);
BENCHMARK(TapFrames)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
