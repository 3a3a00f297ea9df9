// One frame drawn offscreen at 720x1280 (EGL on Mesa's surfaceless platform,
// into a framebuffer, finished with glFinish so the rasteriser's work
// counts): a level-sized world of 60 meshes under the sun with its shadow
// map (or without it), 200 particles, 2 bullet trails, and a full HUD of 40 interface
// elements of which 10 are labels.

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/gl/FrameBuffer.h"
#include "platform/render/gl/OffscreenContext.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using platform::GameObject;
using platform::World;

constexpr glm::ivec2 kScreen{720, 1280};
constexpr int kMeshes = 60;
constexpr int kParticles = 200;
constexpr int kTrails = 2;
constexpr int kImages = 30;
constexpr int kLabels = 10;

// Fills an empty world with a fixed scene, so that each run draws the same content. MoveBullets
// later finds the bullets by the names given here.
void BuildWorld(World& world) {
  GameObject& camera = world.CreateObject("Camera");
  camera.SetTag(std::string(platform::Camera::kMainCameraTag));
  camera.GetTransform().SetPosition({0.0f, 3.0f, -14.0f});
  camera.GetTransform().SetEulerAngles({10.0f, 0.0f, 0.0f});
  camera.AddComponent<platform::Camera>().SetClearColor({0.5f, 0.7f, 0.9f, 1.0f});

  const char* shapes[] = {"box", "sphere", "capsule", "cylinder"};
  for (int i = 0; i < kMeshes; ++i) {
    GameObject& object = world.CreateObject("Mesh" + std::to_string(i));
    // Ten columns 2 units apart, centred on x = 0, and six rows 3 units apart going away from the
    // camera: i = 23 lands at x = -3, z = 6.
    const float x = static_cast<float>(i % 10) * 2.0f - 9.0f;
    const float z = static_cast<float>(i / 10) * 3.0f;
    object.GetTransform().SetPosition({x, i == 0 ? -0.05f : 0.5f, z});
    if (i == 0) object.GetTransform().SetLocalScale({40.0f, 0.1f, 40.0f});  // the ground
    auto& renderer = object.AddComponent<platform::MeshRenderer>();
    // The shapes repeat every four meshes. Index 0 picks the box, which the ground's flattening
    // scale relies on.
    renderer.SetMesh(shapes[i % 4]);
    // Each mesh gets a material object of its own with a slightly different red, from 0.3 up to
    // 0.89, so no two meshes share one.
    renderer.SetMaterials({std::make_shared<platform::Material>(
        "m", "flat", platform::Color{0.3f + 0.01f * static_cast<float>(i), 0.5f, 0.4f, 1.0f})});
  }

  auto& particles = world.CreateObject("Blood").AddComponent<platform::ParticleSystem>();
  particles.looping = false;
  particles.rateOverTime = 0.0f;
  // With a zero rate, this single burst at time 0 is the only emission. The 1000-second lifetime
  // far outlasts the one simulated second, so the particles do not expire before they are drawn.
  particles.bursts = {platform::ParticleBurst{0.0f, kParticles}};
  particles.maxParticles = kParticles;
  particles.startLifetime = 1000.0f;
  particles.startSpeed = 1.0f;
  particles.startSize = 0.2f;
  particles.startColor = {0.7f, 0.0f, 0.0f, 1.0f};

  for (int t = 0; t < kTrails; ++t) {
    GameObject& bullet = world.CreateObject("Bullet" + std::to_string(t));
    auto& trail = bullet.AddComponent<platform::TrailRenderer>();
    // Longer than the whole warm-up, so the trail laid down while the bullets move is still there
    // when drawing starts.
    trail.SetTime(1000.0f);
    trail.width = 0.05f;
  }

  GameObject& canvas = world.CreateObject("HUD");
  canvas.AddComponent<platform::Canvas>();
  for (int i = 0; i < kImages + kLabels; ++i) {
    GameObject& element = world.CreateObject("Element" + std::to_string(i), &canvas.GetTransform());
    auto& rect = element.AddComponent<platform::RectTransform>();
    // Five columns 200 apart and eight rows 220 apart. The row uses integer division before the
    // cast: i = 7 gives column 2, row 1, so (0, -580).
    rect.SetAnchoredPosition({static_cast<float>(i % 5) * 200.0f - 400.0f, static_cast<float>(i / 5) * 220.0f - 800.0f});
    rect.SetSizeDelta({180.0f, 90.0f});
    if (i < kImages) {
      auto& image = element.AddComponent<platform::Image>();
      image.SetColor({1.0f, 1.0f, 1.0f, 0.6f});
      // Ten of the thirty images take the radial fill, at 70 percent; the others stay plain.
      if (i % 3 == 0) {
        image.fillMethod = platform::FillMethod::Radial;
        image.SetFillAmount(0.7f);
      }
    } else {
      auto& text = element.AddComponent<platform::Text>();
      text.text = "$ " + std::to_string(1000 + i);
      text.fontSize = 48.0f;
    }
  }
}

// Must run after BuildWorld, since the looked-up bullets are used directly. The position depends
// only on the frame number: 0.3 units forward per frame with a slow vertical sine, at x = -1.5 and
// x = 1.5.
void MoveBullets(World& world, int frame) {
  for (int t = 0; t < kTrails; ++t) {
    GameObject* bullet = world.Find("Bullet" + std::to_string(t));
    const float along = static_cast<float>(frame) * 0.3f;
    bullet->GetTransform().SetPosition({static_cast<float>(t) * 3.0f - 1.5f, 1.0f + std::sin(along * 0.2f), along});
  }
}

void DrawFrame(benchmark::State& state) {
  // Declared first so that it exists before the renderer and framebuffer, and is destroyed after
  // them.
  platform::OffscreenContext context;
  platform::FrameRenderer renderer;
  renderer.lighting.shadows = state.range(0) != 0;
  platform::FrameBuffer target(kScreen);
  platform::Log log{platform::Log::Options{.toStandardError = false}};
  World world{log, 9};
  world.GetInput().SetScreenSize(glm::vec2(kScreen));
  BuildWorld(world);
  // One simulated second. Each bullet moves before the world steps, so every step sees a new
  // position from which its trail can grow.
  for (int frame = 0; frame < 60; ++frame) {
    MoveBullets(world, frame);
    world.Frame(1.0 / 60.0);
  }
  renderer.Draw(world, target.Name(), kScreen);  // uploads, atlases and shaders' first use
  // Waits for the warm-up draw, so that its work does not spill into the first timed iteration.
  glFinish();
  if (const char* file = std::getenv("RENDER_BENCHMARK_PNG")) target.Read().WritePng(file);
  // The world is not stepped here, so every iteration draws the same frozen scene and only drawing
  // is timed.
  for (auto _ : state) {
    renderer.Draw(world, target.Name(), kScreen);
    glFinish();
  }
  state.counters["meshes"] = kMeshes;
  // Read from the live system rather than from kParticles, so the report shows what was really
  // there to draw.
  state.counters["particles"] = static_cast<double>(world.FindFirst<platform::ParticleSystem>()->Particles().size());
}

}  // namespace

BENCHMARK(DrawFrame)->ArgName("shadows")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
