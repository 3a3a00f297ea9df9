// The asset files that shape play are told apart by their content, in the
// order of their paths, with a further folder hiding the game's own files as
// it does when the game loads them.

#include "app/AssetIdentity.h"

#include <gtest/gtest.h>

#include "platform/scene_io/AssetPaths.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

// Each test starts from the same five files in the game's folder and an empty further folder.
class AssetIdentityTest : public testing::Test {
 protected:
  AssetIdentityTest() {
    game_.Write("scenes/start.json", R"({"objects":[]})");
    game_.Write("prefabs/target.json", R"({"object":{"name":"Target"}})");
    game_.Write("clips/die.json", R"({"length":1})");
    game_.Write("controllers/character.json", R"({"states":[]})");
    game_.Write("materials/red.json", R"({"color":[1,0,0]})");
  }

  // Reads the folders afresh at each call, so a test can change files between two calls and
  // compare the results. The further folder stands first in the list, which is what lets it hide
  // the game's files.
  [[nodiscard]] AssetIdentity Identity() const {
    return AssetIdentity::Of(platform::AssetPaths({extra_.Path(), game_.Path()}));
  }

  testsupport::TemporaryDirectory game_;
  testsupport::TemporaryDirectory extra_;
};

TEST_F(AssetIdentityTest, HoldsTheFilesThatShapePlayAndNotTheLooks) {
  const AssetIdentity identity = Identity();
  std::vector<std::string> paths;
  for (const auto& [path, hash] : identity.FileHashes()) {
    paths.push_back(path);
    EXPECT_EQ(hash.size(), 16u) << path;
  }
  // Five files were written and four are listed, without the material. They come sorted by path,
  // although the scene was written first.
  EXPECT_EQ(paths, (std::vector<std::string>{"clips/die.json", "controllers/character.json", "prefabs/target.json",
                                             "scenes/start.json"}));
  EXPECT_EQ(Identity().Hash(), identity.Hash()) << "the same files hash the same";
  game_.Write("materials/red.json", R"({"color":[0,1,0]})");
  EXPECT_EQ(Identity(), identity) << "a material changes only the look";
}

TEST_F(AssetIdentityTest, NamesEveryFileThatChangedCameOrWent) {
  const AssetIdentity recorded = Identity();
  // One change of each kind: a file edited, a file removed and a file added through the further
  // folder.
  game_.Write("scenes/start.json", R"({"objects":[{"name":"Sun"}]})");
  std::filesystem::remove(game_.Path() / "clips/die.json");
  extra_.Write("scenes/level1.json", R"({"objects":[]})");

  const AssetIdentity current = Identity();
  EXPECT_NE(current.Hash(), recorded.Hash());
  // The messages are worded from the recorded side, so the order of the two identities matters: a
  // file only the recorded one holds "is missing", and a file only the current one holds "was not
  // there".
  EXPECT_EQ(recorded.DifferencesFrom(current),
            (std::vector<std::string>{"clips/die.json is missing", "scenes/level1.json was not there",
                                      "scenes/start.json differs"}));
  EXPECT_TRUE(current.DifferencesFrom(current).empty());
}

TEST_F(AssetIdentityTest, AFurtherFolderHidesTheGamesOwnFile) {
  const AssetIdentity own = Identity();
  // The same path in both folders makes one entry, so the result is a difference and not an added
  // file.
  extra_.Write("prefabs/target.json", R"({"object":{"name":"Other target"}})");
  EXPECT_EQ(own.DifferencesFrom(Identity()), (std::vector<std::string>{"prefabs/target.json differs"}));
  // The further folder still hides the game's file here, but with equal bytes, so the identity
  // depends on path and content and not on the folder.
  extra_.Write("prefabs/target.json", R"({"object":{"name":"Target"}})");
  EXPECT_EQ(Identity(), own) << "the same bytes from either folder";
}

}  // namespace
}  // namespace app
