// Mesh renderers' slots of shared and own materials, and sprites facing the camera.

#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/NoReferences.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderResources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene_io/SceneLoader.h"

namespace platform {
namespace {

// Tests the material slots of MeshRenderer and the placing of SpriteRenderer, in a world that
// reads the game's asset folder. AddRenderer makes a renderer with two slots that both hold the
// shared default material. Shared fetches from the world's cache, so comparing pointers shows
// whether a slot holds the shared material or a copy of its own. The usual pattern is to change
// one slot and then look at the other slots, renderers and the cache for side effects. The
// constructor sets the scene source first because the materials are read through it.
class RendererTest : public testing::Test {
 protected:
  RendererTest() { world_.SetSceneSource(&loader_); }

  MeshRenderer& AddRenderer(const char* name) {
    auto& renderer = world_.CreateObject(name).AddComponent<MeshRenderer>();
    renderer.SetMaterials({Shared("default"), Shared("default")});
    return renderer;
  }
  std::shared_ptr<Material> Shared(const char* name) { return RenderResources::Of(world_).GetMaterial(name); }

  SceneLoader loader_{AssetPaths({SNIPER_ASSET_DIR})};
  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
};

TEST_F(RendererTest, ANewRendererDrawsABoxWithTheDefaultMaterial) {
  auto& renderer = world_.CreateObject("Crate").AddComponent<MeshRenderer>();
  EXPECT_EQ(renderer.GetMesh(), RenderResources::Of(world_).GetMesh("box"));
  // One slot exists before any material is assigned, and it holds the cached default itself, not a
  // copy.
  ASSERT_EQ(renderer.MaterialCount(), 1);
  EXPECT_EQ(renderer.GetMaterial(0), Shared("default"));
  renderer.SetMesh("capsule");
  EXPECT_EQ(renderer.GetMesh(), RenderResources::Of(world_).GetMesh("capsule"));
}

TEST_F(RendererTest, AssigningAListOfTheSharedRedTurnsEverySlotRed) {
  MeshRenderer& body = AddRenderer("Body");
  const std::shared_ptr<Material> red = Shared("red");
  // The list is sized from the renderer's current slots, two here, so the assignment keeps their
  // number.
  body.SetMaterials(std::vector<std::shared_ptr<Material>>(static_cast<std::size_t>(body.MaterialCount()), red));
  EXPECT_EQ(body.Materials(), (std::vector<std::shared_ptr<Material>>{red, red}));
  // Setting a slot past the end grows the list: slots 0 and 1 exist, so setting 3 makes four, and
  // the gap at 2 is filled with the shared default.
  body.SetMaterial(3, red);
  EXPECT_EQ(body.MaterialCount(), 4);
  EXPECT_EQ(body.GetMaterial(2), Shared("default"));
}

TEST_F(RendererTest, SubMeshesPastTheLastSlotTakeItsMaterial) {
  MeshRenderer& body = AddRenderer("Body");
  body.SetMaterial(1, Shared("red"));
  EXPECT_EQ(body.SubMeshMaterial(0), Shared("default"));
  EXPECT_EQ(body.SubMeshMaterial(1), Shared("red"));
  // With two slots, index 5 falls back to slot 1, the last one.
  EXPECT_EQ(body.SubMeshMaterial(5), Shared("red"));
  body.SetMaterials({});
  // Without slots there is no last material to fall back on, so the result is null and a caller
  // has to allow for it.
  EXPECT_EQ(body.SubMeshMaterial(0), nullptr);
}

TEST_F(RendererTest, AnOwnCopyChangesThatRendererAloneUntilTheSlotIsSetAgain) {
  MeshRenderer& target = AddRenderer("Target");
  MeshRenderer& neighbour = AddRenderer("Neighbour");
  // The first call puts a private copy into the slot, and later calls return that same copy, as
  // the address check below shows. Without the copy, the red would show up in every renderer that
  // uses the default.
  Material& own = target.OwnMaterial(1);
  own.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_EQ(&target.OwnMaterial(1), &own);
  EXPECT_EQ(target.GetMaterial(1)->GetColor(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(target.GetMaterial(0), Shared("default"));
  EXPECT_EQ(Shared("default")->GetColor(), Color{});
  EXPECT_EQ(neighbour.GetMaterial(1)->GetColor(), Color{});

  // Assigning the slot replaces the private copy with the shared material, which undoes the colour
  // change.
  target.SetMaterial(1, Shared("default"));
  EXPECT_EQ(target.GetMaterial(1), Shared("default"));
}

// Slot 1 of the copy still points at the shared default, while slot 0 gets a new copy of the
// original's own material. It starts out with the same green, but turning it blue leaves the
// original green.
TEST_F(RendererTest, ACopiedObjectSharesResourcesButNotAnOwnCopy) {
  MeshRenderer& original = AddRenderer("Original");
  original.OwnMaterial(0).SetColor({0.0f, 1.0f, 0.0f, 1.0f});
  GameObject& copy = world_.Instantiate(original.GetGameObject());
  auto* copied = copy.GetComponent<MeshRenderer>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetMaterial(1), Shared("default"));
  EXPECT_NE(copied->GetMaterial(0), original.GetMaterial(0));
  EXPECT_EQ(copied->GetMaterial(0)->GetColor(), (Color{0.0f, 1.0f, 0.0f, 1.0f}));
  copied->OwnMaterial(0).SetColor({0.0f, 0.0f, 1.0f, 1.0f});
  EXPECT_EQ(original.GetMaterial(0)->GetColor(), (Color{0.0f, 1.0f, 0.0f, 1.0f}));
}

TEST_F(RendererTest, SceneFilesNameMaterialsAndTheirParametersReachEveryUser) {
  auto& plane = world_.CreateObject("FadePlane").AddComponent<MeshRenderer>();
  // The field is reached through the type's description, which converts between names in JSON and
  // materials, so Load followed by Save must give the same list back.
  const FieldInfo* materials = plane.Type().FindField("materials");
  ASSERT_NE(materials, nullptr);
  NoReferences none;
  materials->Load(plane, nlohmann::json::array({"circle_fade"}), none);
  EXPECT_EQ(materials->Save(plane), nlohmann::json::array({"circle_fade"}));
  // The fade's own reference to the material is the same resource.
  MaterialRef fade("circle_fade");
  // Resolving the name yields the cached material and not a copy, so a float set through the
  // reference is seen by the plane at once.
  fade.Resolve(world_)->SetFloat("dilation", 0.5f);
  EXPECT_EQ(plane.GetMaterial(0)->GetFloat("dilation"), 0.5f);

  // An empty name is an error, not a way to leave a slot empty.
  EXPECT_THROW(materials->Load(plane, nlohmann::json::array({""}), none), FieldError);
}

TEST_F(RendererTest, ShowAndHideAreTheEnabledFlag) {
  MeshRenderer& renderer = AddRenderer("Marker");
  EXPECT_TRUE(renderer.IsVisible());
  // Hide is called by its name through the world, Show directly further down. Both act on the
  // enabled flag.
  ASSERT_TRUE(world_.Call(renderer, "Hide"));
  EXPECT_FALSE(renderer.IsVisible());
  EXPECT_FALSE(renderer.Enabled());
  renderer.Show();
  EXPECT_TRUE(renderer.IsVisible());
  // Visibility also needs an active object, so the renderer disappears although it was shown just
  // before.
  renderer.GetGameObject().SetActive(false);
  EXPECT_FALSE(renderer.IsVisible());
}

TEST_F(RendererTest, ASpriteFacesTheCameraSquareOn) {
  auto& camera = world_.CreateObject("Camera").AddComponent<Camera>();
  // The camera is both pitched and turned, because with an unrotated camera a sprite that ignored
  // it would pass as well.
  camera.GetTransform().SetEulerAngles({20.0f, 130.0f, 0.0f});
  auto& sprite = world_.CreateObject("Marker").AddComponent<SpriteRenderer>();
  sprite.GetTransform().SetPosition({4.0f, 2.0f, 1.0f});
  sprite.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
  sprite.SetSize({0.5f, 1.5f});
  const glm::mat4 placed = sprite.FacingMatrix(camera.GetTransform());
  // The quad's front faces -z; placed, it faces straight back at the camera.
  const glm::vec3 front = glm::normalize(glm::vec3(placed * glm::vec4(0.0f, 0.0f, -1.0f, 0.0f)));
  EXPECT_NEAR(glm::dot(front, -camera.Forward()), 1.0f, 1e-5f);
  // The columns hold the scaled axes: scale 2 times width 0.5 is 1, and scale 2 times height 1.5
  // is 3.
  EXPECT_NEAR(glm::length(glm::vec3(placed[0])), 1.0f, 1e-5f);
  EXPECT_NEAR(glm::length(glm::vec3(placed[1])), 3.0f, 1e-5f);
  EXPECT_EQ(glm::vec3(placed[3]), glm::vec3(4.0f, 2.0f, 1.0f));
}

}  // namespace
}  // namespace platform
