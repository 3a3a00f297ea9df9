// Opening the shop over the shipped level 1: the frame in which the shop
// button's operation runs, drawn offscreen with the level camera and the
// preview cameras of the shop's weapon row and of its open tab, beside the same
// level's frame with the shop closed.

#include <cstdlib>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "app/GameStatics.h"
#include "app/GameTypes.h"
#include "level/Level.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/gl/FrameBuffer.h"
#include "platform/render/gl/OffscreenContext.h"
#include "platform/scene_io/SceneLoader.h"
#include "shop/SwitchButtons.h"

namespace {

constexpr glm::ivec2 kScreen{720, 1280};
constexpr double kFrame = 1.0 / 60.0;

void Frames(platform::World& world, int count) {
  for (int frame = 0; frame < count; ++frame) world.Frame(kFrame);
}

// Level 1 with its intro skipped, and the shop opened and closed once, so that its menus are made and every
// mesh, shader and glyph is uploaded.
struct ShopScene {
  ShopScene() {
    app::GameStatics::ResetAll();
    app::GameTypes::RegisterAll(world.Types());
    world.SetSceneSource(&loader);
    world.GetInput().SetScreenSize(glm::vec2(kScreen));
    world.LoadSceneNow("level1");
    Frames(world, 2);
    world.FindFirst<Level>()->SkipCamAnim();
    Frames(world, 60);
    Toggle();
    renderer.Draw(world, target.Name(), kScreen);
    Toggle();
    renderer.Draw(world, target.Name(), kScreen);
    glFinish();
  }
  ~ShopScene() { app::GameStatics::ResetAll(); }

  // The shop button, and the frames its pop takes.
  void Toggle() {
    Level::switch_Buttons->ShowHideShopMenu();
    Frames(world, 12);
  }

  platform::OffscreenContext context;
  platform::FrameRenderer renderer;
  platform::FrameBuffer target{kScreen};
  platform::Log log{platform::Log::Options{.toStandardError = false}};
  platform::World world{log, 1};
  platform::SceneLoader loader{app::GameTypes::AssetFolders({})};
};

void OpenShopFrame(benchmark::State& state) {
  ShopScene scene;
  std::size_t cameras = 0;
  for (auto _ : state) {
    Level::switch_Buttons->ShowHideShopMenu();
    scene.world.Frame(kFrame);
    scene.renderer.Draw(scene.world, scene.target.Name(), kScreen);
    glFinish();
    state.PauseTiming();
    cameras = platform::Camera::InDrawOrder(scene.world).size();
    if (const char* file = std::getenv("SHOP_BENCHMARK_PNG")) scene.target.Read().WritePng(file);
    Frames(scene.world, 12);
    scene.Toggle();
    state.ResumeTiming();
  }
  state.counters["cameras"] = static_cast<double>(cameras);
}

void ClosedShopFrame(benchmark::State& state) {
  ShopScene scene;
  for (auto _ : state) {
    scene.world.Frame(kFrame);
    scene.renderer.Draw(scene.world, scene.target.Name(), kScreen);
    glFinish();
  }
  state.counters["cameras"] = static_cast<double>(platform::Camera::InDrawOrder(scene.world).size());
}

}  // namespace

BENCHMARK(OpenShopFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(ClosedShopFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
