// Mesh and material files, and the world's cache that loads each once.

#include <filesystem>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/FakeSceneSource.h"
#include "platform/core/LoadError.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/MaterialFile.h"
#include "platform/render/MeshFile.h"
#include "platform/render/RenderResources.h"
#include "platform/scene_io/SceneLoader.h"
#include "support/TemporaryDirectory.h"

namespace platform {
namespace {

// Two triangles sharing an edge, each in a slot of its own.
constexpr const char* kTwoSlots = R"({
  "vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0], [1, 1, 0]],
  "subMeshes": [{"triangles": [[0, 1, 2]]}, {"triangles": [[2, 1, 3]]}]
})";

// The document has four vertices, but without normals each triangle gets three corners of its own,
// so 2 x 3 = 6 positions. The second sub-mesh therefore starts at index 3. Both triangles, 0-1-2
// and 2-1-3, are wound so that their cross product points along -z.
TEST(MeshFileTest, WithoutNormalsEachTriangleIsFlatWithItsFacesNormal) {
  const Mesh mesh = MeshFile::Parse(nlohmann::json::parse(kTwoSlots), "meshes/sheet.json");
  EXPECT_EQ(mesh.positions.size(), 6u);
  ASSERT_EQ(mesh.subMeshes.size(), 2u);
  EXPECT_EQ(mesh.subMeshes[1].firstIndex, 3u);
  EXPECT_EQ(mesh.subMeshes[1].indexCount, 3u);
  for (const glm::vec3 normal : mesh.normals) EXPECT_EQ(normal, glm::vec3(0.0f, 0.0f, -1.0f));
}

// With normals in the file the three vertices and their indices stay as written. Only the length
// changes: (0,0,-2) becomes (0,0,-1) and (0,3,0) becomes (0,1,0). The third normal does not match
// the triangle's face and is kept all the same. A top-level "triangles" list makes a single
// sub-mesh.
TEST(MeshFileTest, GivenNormalsKeepTheVerticesSharedAndAreMadeUnit) {
  const Mesh mesh = MeshFile::Parse(nlohmann::json::parse(R"({
    "vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "normals": [[0, 0, -2], [0, 0, -1], [0, 3, 0]],
    "triangles": [[0, 1, 2]]})"),
                                    "meshes/corner.json");
  EXPECT_EQ(mesh.positions.size(), 3u);
  EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2}));
  EXPECT_EQ(mesh.normals[0], glm::vec3(0.0f, 0.0f, -1.0f));
  EXPECT_EQ(mesh.normals[2], glm::vec3(0.0f, 1.0f, 0.0f));
  ASSERT_EQ(mesh.subMeshes.size(), 1u);
}

// A faulty document and the full message it must cause. The text itself has to be valid JSON,
// because ExpectFaults parses it first and the JSON library's own exception is not a LoadError, so
// it would escape the catch.
struct FaultCase {
  const char* text;
  const char* message;
};

// Each text fails to parse with exactly its message.
template <class Parse>
void ExpectFaults(std::initializer_list<FaultCase> cases, Parse&& parse) {
  for (const FaultCase& fault : cases) {
    try {
      parse(nlohmann::json::parse(fault.text));
      // Reached only if nothing was thrown. The failure is recorded without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "accepted " << fault.text;
    } catch (const LoadError& error) {
      EXPECT_EQ(std::string(error.what()), fault.message);
    }
  }
}

// The place is a JSON pointer counted from 0: the 3 in the second triangle is /triangles/1/2, and
// three vertices allow 0 to 2. A document with neither triangle key has no single place at fault,
// so its message carries no pointer. An empty normals list counts as given and fails on its
// length, and a misspelt key is refused, not ignored.
TEST(MeshFileTest, FaultsNameTheFileThePlaceAndWhatWasExpected) {
  ExpectFaults(
      {
          {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [[0, 1, 2], [0, 2, 3]]})",
           "meshes/bad.json: /triangles/1/2: expected a vertex index from 0 to 2, got 3"},
          {R"({"vertices": [[0, 0, 0], [1, 0], [0, 1, 0]], "triangles": []})",
           "meshes/bad.json: /vertices/1: expected [x, y, z], got [1,0]"},
          {R"({"vertices": [[0, 0, 0]], "triangles": [[0, 0]]})",
           "meshes/bad.json: /triangles/0: expected a triangle [a, b, c] of three vertex indices"},
          {R"({"vertices": [[0, 0, 0]], "normals": [], "triangles": []})",
           "meshes/bad.json: /normals: expected one normal per vertex (1), got 0"},
          {R"({"vertices": [[0, 0, 0]], "subMeshes": [{"triangels": []}]})",
           "meshes/bad.json: /subMeshes/0/triangels: unknown key; expected one of triangles"},
          {R"({"vertices": [[0, 0, 0]]})",
           "meshes/bad.json: expected either \"triangles\" or \"subMeshes\" (one list per material slot)"},
      },
      [](const nlohmann::json& document) { (void)MeshFile::Parse(document, "meshes/bad.json"); });
}

// A colour of six hex digits has no alpha, which then becomes 1. An empty object is a valid
// material: shader "flat", the default colour and no floats.
TEST(MaterialFileTest, ReadsShaderColourAndFloatsWithDefaultsForWhatIsLeftOut) {
  const Material fade = MaterialFile::Parse(
      nlohmann::json::parse(R"({"shader": "circle_fade", "color": "#000000", "floats": {"dilation": -1}})"), "fade",
      "materials/fade.json");
  EXPECT_EQ(fade.Name(), "fade");
  EXPECT_EQ(fade.Shader(), "circle_fade");
  EXPECT_EQ(fade.GetColor(), (Color{0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(fade.GetFloat("dilation"), -1.0f);

  const Material plain = MaterialFile::Parse(nlohmann::json::object(), "plain", "materials/plain.json");
  EXPECT_EQ(plain.Shader(), "flat");
  EXPECT_EQ(plain.GetColor(), Color{});
  EXPECT_TRUE(plain.Floats().empty());
}

// Keys are escaped inside a pointer, "/" as ~1 and "~" as ~0, so the key "color/tint" appears as
// /color~1tint and cannot be taken for a "tint" inside "color".
TEST(MaterialFileTest, FaultsNameTheFileThePlaceAndWhatWasExpected) {
  ExpectFaults(
      {
          {R"({"color": [1, 0]})",
           "materials/bad.json: /color: expected a colour: [r, g, b], [r, g, b, a] (0 to 1) or \"#rrggbb[aa]\", got "
           "[1,0]"},
          {R"({"shader": "glossy"})",
           "materials/bad.json: /shader: expected one of \"flat\" \"unlit\" \"circle_fade\", got \"glossy\""},
          {R"({"floats": {"dilation": "open"}})",
           "materials/bad.json: /floats/dilation: expected a number, got \"open\""},
          {R"({"colour": [1, 0, 0]})",
           "materials/bad.json: /colour: unknown key; expected one of shader, color, floats"},
          {R"({"color/tint": [1, 0, 0]})",
           "materials/bad.json: /color~1tint: unknown key; expected one of shader, color, floats"},
          {R"({"floats": {"edge~width": true}})",
           "materials/bad.json: /floats/edge~0width: expected a number, got true"},
      },
      [](const nlohmann::json& document) { (void)MaterialFile::Parse(document, "bad", "materials/bad.json"); });
}

// GetFloat returns 0 for a name never set, so HasFloat is what tells that from a stored 0. Setting
// a name again replaces its value, which leaves one entry after two calls.
TEST(MaterialTest, FloatParametersAreSetAndReadByName) {
  Material material("fade", "circle_fade", Color{});
  EXPECT_FALSE(material.HasFloat("dilation"));
  EXPECT_EQ(material.GetFloat("dilation"), 0.0f);
  material.SetFloat("dilation", 0.25f);
  material.SetFloat("dilation", -0.5f);
  EXPECT_TRUE(material.HasFloat("dilation"));
  EXPECT_EQ(material.GetFloat("dilation"), -0.5f);
  EXPECT_EQ(material.Floats().size(), 1u);
}

// Gives each test a world whose scene source points at a fresh temporary folder, with the log
// captured for reading back. The constructor body can use the members because they are all built
// by then. The source and the log are declared before the world that refers to them, so they also
// outlive it.
class RenderResourcesTest : public testing::Test {
 protected:
  RenderResourcesTest() {
    source_.assetFolder = folder_.Path();
    world_.SetSceneSource(&source_);
  }

  void Write(const std::string& relative, const std::string& text) const { folder_.Write(relative, text); }

  testsupport::TemporaryDirectory folder_;
  coretest::FakeSceneSource source_;
  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
};

TEST_F(RenderResourcesTest, EachMeshAndMaterialIsLoadedOncePerWorldAndShared) {
  Write("materials/blue.json", R"({"color": [0, 0, 1]})");
  Write("meshes/sheet.json", kTwoSlots);
  RenderResources& resources = RenderResources::Of(world_);
  EXPECT_EQ(&RenderResources::Of(world_), &resources);

  const auto blue = resources.GetMaterial("blue");
  EXPECT_EQ(blue->GetColor(), (Color{0.0f, 0.0f, 1.0f, 1.0f}));
  // With the file gone, the next request can only return the same object if the cache answers it.
  std::filesystem::remove(folder_.Path() / "materials/blue.json");
  EXPECT_EQ(resources.GetMaterial("blue"), blue);

  const auto sheet = resources.GetMesh("sheet");
  EXPECT_EQ(sheet->subMeshes.size(), 2u);
  EXPECT_EQ(resources.GetMesh("sheet"), sheet);
  // A built-in shape needs no file: nothing here writes a mesh named "box", yet its 24 vertices
  // arrive.
  EXPECT_EQ(resources.GetMesh("box")->positions.size(), 24u);

  Log otherLog{Log::Options{.toStandardError = false}};
  World other(otherLog);
  other.SetSceneSource(&source_);
  // The same source and the same file still give a different object, because each world keeps its
  // own resources.
  EXPECT_NE(RenderResources::Of(other).GetMesh("sheet"), sheet);
}

TEST_F(RenderResourcesTest, WhatCannotBeLoadedIsLoggedOnceAndStandsInHarmlessly) {
  // The text stops in the middle of the array, so reading the JSON fails before any field is
  // looked at.
  Write("materials/broken.json", R"({"color": [1, 0)");
  RenderResources& resources = RenderResources::Of(world_);
  const auto missing = resources.GetMaterial("missing");
  EXPECT_EQ(missing->Name(), "missing");
  EXPECT_EQ(missing->Shader(), "flat");
  EXPECT_EQ(missing->GetColor(), Color{});
  (void)resources.GetMaterial("missing");
  // The second request adds no line, so code that asks again every frame does not fill the log.
  EXPECT_EQ(log_.CapturedLines().size(), 1u);
  EXPECT_TRUE(log_.Captured("materials/missing.json: no such file in the asset folders"));

  (void)resources.GetMaterial("broken");
  EXPECT_TRUE(log_.Captured("materials/broken.json: is not valid JSON at line 1"));

  // A mesh that fails to load comes back as an empty one, not as null, so the caller can use the
  // result without a check.
  EXPECT_EQ(resources.GetMesh("ramp")->TriangleCount(), 0u);
  EXPECT_TRUE(log_.Captured("mesh 'ramp' cannot be loaded, so it draws nothing: meshes/ramp.json: no such file"));
}

// This reads the game's real asset folder, so editing these materials' colours, shaders or floats
// means updating the values here.
TEST(GameMaterialsTest, TheGameHasTheMaterialsItLoadsByName) {
  SceneLoader loader(AssetPaths({SNIPER_ASSET_DIR}));
  Log log{Log::Options{.toStandardError = false, .capture = true}};
  World world(log);
  world.SetSceneSource(&loader);
  RenderResources& resources = RenderResources::Of(world);
  EXPECT_EQ(resources.GetMaterial("red")->GetColor(), (Color{0.2f, 0.08f, 0.05f, 1.0f}));
  EXPECT_EQ(resources.GetMaterial("default")->GetColor(), Color{});
  EXPECT_EQ(resources.GetMaterial("circle_fade")->Shader(), "circle_fade");
  EXPECT_EQ(resources.GetMaterial("circle_fade")->GetFloat("dilation"), -1.0f);
  EXPECT_TRUE(log.CapturedLines().empty());
}

}  // namespace
}  // namespace platform
