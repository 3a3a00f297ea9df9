// The render components as scene files write them, through their descriptions.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/LoadError.h"
#include "platform/core/World.h"
#include "platform/engine/EngineTypes.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene_io/SceneLoader.h"
#include "support/TemporaryDirectory.h"

namespace platform {
namespace {

// Writes small scenes to scenes/yard.json in a temporary folder, loads them through the real
// SceneLoader, and checks either the resulting components or the place a LoadError names. The
// constructor registers the engine's component types and gives the world its loader before any
// test loads a scene. The loader looks in the temporary folder and in the game's assets, so a test
// scene can use the game's materials by name. The world is declared last because it is built from
// the log and holds a pointer to the loader, and so it is destroyed before them.
class RenderSceneTest : public testing::Test {
 protected:
  RenderSceneTest() {
    EngineTypes::RegisterAll(world_.Types());
    world_.SetSceneSource(&loader_);
  }
  void WriteScene(const std::string& text) const { folder_.Write("scenes/yard.json", text); }

  testsupport::TemporaryDirectory folder_;
  SceneLoader loader_{AssetPaths({folder_.Path(), SNIPER_ASSET_DIR})};
  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
};

TEST_F(RenderSceneTest, EveryRenderComponentLoadsFromItsFields) {
  WriteScene(R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "components": [
      {"type": "Camera", "fieldOfView": 40, "viewport": [0, 0.5, 1, 0.5], "depth": 1, "clear": "depth"}]},
    {"name": "Target", "components": [
      {"type": "MeshRenderer", "mesh": "capsule", "materials": ["red", "default"]},
      {"type": "ParticleSystem", "looping": false, "duration": 1, "rateOverTime": 0,
       "bursts": [{"time": 0, "count": 30}], "shape": "sphere", "blend": "additive", "startColor": [0.7, 0, 0]}]},
    {"name": "Bullet", "components": [{"type": "TrailRenderer", "time": 0.5, "width": 0.05}]},
    {"name": "Marker", "components": [{"type": "SpriteRenderer", "enabled": false, "sprite": "target", "color": "#ff0000"}]}
  ]})");
  world_.LoadSceneNow("yard");

  Camera* camera = Camera::Main(world_);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->FieldOfView(), 40.0f);
  // The viewport is x, y, width and height as fractions of the screen. No screen size is set here,
  // so the default of 1080 by 1920 applies: half of 1920 gives both the 960 offset and the 960
  // height.
  EXPECT_EQ(camera->PixelRect(), glm::vec4(0.0f, 960.0f, 1080.0f, 960.0f));
  EXPECT_EQ(camera->Clear(), CameraClear::Depth);

  GameObject* target = world_.Find("Target");
  ASSERT_NE(target, nullptr);
  auto* body = target->GetComponent<MeshRenderer>();
  EXPECT_EQ(body->MeshName(), "capsule");
  // This colour comes from the game's own "red" material, so the check also shows that the loader
  // reaches the second asset folder.
  EXPECT_EQ(body->GetMaterial(0)->GetColor(), (Color{0.2f, 0.08f, 0.05f, 1.0f}));
  auto* blood = target->GetComponent<ParticleSystem>();
  EXPECT_EQ(blood->blend, ParticleBlend::Additive);
  world_.Frame(0.02);
  // With rateOverTime at 0, all 30 particles must come from the burst at time 0, which a single
  // short frame is enough to release.
  ASSERT_EQ(blood->Particles().size(), 30u);
  EXPECT_EQ(blood->Particles()[0].color, (Color{0.7f, 0.0f, 0.0f, 1.0f}));

  EXPECT_EQ(world_.Find("Bullet")->GetComponent<TrailRenderer>()->Time(), 0.5f);
  const auto* marker = world_.Find("Marker")->GetComponent<SpriteRenderer>();
  // A component disabled in the file still has its other fields loaded, as the sprite name shows.
  EXPECT_FALSE(marker->IsVisible());
  EXPECT_EQ(marker->Sprite(), "target");
  // A name that could not be resolved, such as a material without a file, would leave a line here.
  EXPECT_TRUE(log_.CapturedLines().empty());
}

// Every case puts its component first in the only object, so the pointers start with
// /objects/0/components/0. A bad value is named itself, as /bursts/1/count is for 1.5, where a
// whole number is needed. A missing count has no value to point at, so the pointer stops at the
// entry, /bursts/0.
TEST_F(RenderSceneTest, AMalformedFieldFailsTheLoadNamingItsPlace) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"type": "ParticleSystem", "bursts": [{"time": 0, "count": 3}, {"time": 1, "count": 1.5}]})",
       "/objects/0/components/0/bursts/1/count"},
      {R"({"type": "ParticleSystem", "bursts": [{"time": 0}]})", "/objects/0/components/0/bursts/0"},
      {R"({"type": "ParticleSystem", "shape": "box"})", "/objects/0/components/0/shape"},
      {R"({"type": "MeshRenderer", "materials": ["red", 3]})", "/objects/0/components/0/materials/1"},
  };
  for (const auto& [component, pointer] : cases) {
    // Each case overwrites the same file and loads it into the same world, so a failed load must
    // leave the world able to load again.
    WriteScene(std::string(R"({"objects": [{"name": "A", "components": [)") + component + "]}]}");
    try {
      world_.LoadSceneNow("yard");
      ADD_FAILURE() << "loaded " << component;
    } catch (const LoadError& error) {
      EXPECT_EQ(error.File(), "scenes/yard.json");
      EXPECT_EQ(error.Pointer(), pointer) << error.what();
    }
  }
}

}  // namespace
}  // namespace platform
