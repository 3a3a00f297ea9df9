// Fields that name asset files: a scene naming a file the asset folders do not
// hold fails its load there and then, so check-assets reports the typo instead
// of the game logging it the first time the object is switched on.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "platform/core/LoadError.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene_io/SceneLoader.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

struct Named {
  const char* component;  // a component entry of the scene's only object
  const char* missing;    // the file reported missing, or "" when it loads
};

void PrintTo(const Named& named, std::ostream* out) { *out << named.component; }

class AssetNameFieldTest : public testing::TestWithParam<Named> {
 protected:
  AssetNameFieldTest() {
    GameTypes::RegisterAll(world_.Types());
    world_.SetSceneSource(&loader_);
  }

  testsupport::TemporaryDirectory folder_;
  platform::SceneLoader loader_{GameTypes::AssetFolders(folder_.Path())};
  platform::Log log_{platform::Log::Options{.toStandardError = false, .capture = true}};
  platform::World world_{log_};
};

TEST_P(AssetNameFieldTest, AMissingFileFailsTheLoadAtTheField) {
  const Named& named = GetParam();
  folder_.Write("scenes/yard.json", std::string(R"({"objects": [{"name": "Prop", "components": [)") +
                                        named.component + "]}]}");
  folder_.Write("meshes/crate.json", R"({"vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "triangles": [[0, 1, 2]]})");
  const std::vector<platform::LoadError> problems = loader_.CheckScene(world_, "yard");
  if (std::string(named.missing).empty()) {
    EXPECT_TRUE(problems.empty()) << problems.front().what();
    return;
  }
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems.front().Pointer().rfind("/objects/0/components/0/", 0), 0u) << problems.front().what();
  EXPECT_EQ(problems.front().Problem(), std::string("no ") + named.missing + " in the asset folders");
}

INSTANTIATE_TEST_SUITE_P(
    Fields, AssetNameFieldTest,
    testing::Values(Named{R"({"type": "Animator", "controller": "charactr"})", "controllers/charactr.json"},
                    Named{R"({"type": "Animator", "controller": "character"})", ""},
                    Named{R"({"type": "Animator", "controller": ""})", ""},
                    Named{R"({"type": "Animation", "clip": "camera_outro"})", "clips/camera_outro.json"},
                    Named{R"({"type": "MeshRenderer", "mesh": "capsule"})", ""},
                    Named{R"({"type": "MeshRenderer", "mesh": "crate"})", ""},
                    Named{R"({"type": "MeshRenderer", "mesh": "barrel"})", "meshes/barrel.json"},
                    Named{R"({"type": "MeshRenderer", "materials": ["red", "blu"]})", "materials/blu.json"}));

}  // namespace
}  // namespace app
