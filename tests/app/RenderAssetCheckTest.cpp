// `sniper check-assets` reads every material and mesh file.

#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/AssetCheck.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

TEST(RenderAssetCheckTest, EveryMaterialAndMeshFileIsReadAndItsFaultReported) {
  testsupport::TemporaryDirectory folder;
  folder.Write("materials/chalk.json", R"({"color": [0.9, 0.9, 0.9]})");
  // Two components where a colour needs at least three.
  folder.Write("materials/smudge.json", R"({"color": [0.9, 0.9]})");
  // Three vertices allow the indices 0 to 2, so 7 is out of range; it is the third index of the
  // first triangle, hence /triangles/0/2.
  folder.Write("meshes/shard.json", R"({"vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "triangles": [[0, 1, 7]]})");
  std::ostringstream out;
  std::ostringstream err;
  // Run returns the number of problems, and the fault in the material must not stop the mesh from
  // being read.
  EXPECT_EQ(AssetCheck::Run(folder.Path(), out, err), 2);
  EXPECT_NE(err.str().find("materials/smudge.json: /color: expected a colour"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("meshes/shard.json: /triangles/0/2: expected a vertex index"), std::string::npos)
      << err.str();
  // The valid material must not be mentioned.
  EXPECT_EQ(err.str().find("chalk"), std::string::npos) << err.str();
  EXPECT_NE(out.str().find(", 2 problems"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace app
