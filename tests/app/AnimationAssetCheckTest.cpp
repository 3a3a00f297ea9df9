// `sniper check-assets` on clip and controller files.

#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/AssetCheck.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

TEST(AnimationAssetCheckTest, ReportsClipAndControllerFaultsWithFileAndPointer) {
  const testsupport::TemporaryDirectory folder;
  // The rotation key has two numbers where Euler angles are expected. The pointer counts from 0:
  // track 0, key 0, then entry 1, the value after the time.
  folder.Write("clips/shrug.json", R"({"length": 1, "tracks": [{"path": "Body", "rotation": [[0, [0, 0]]]}]})");
  // Names the faulty clip above, so the controller is reported for a clip it cannot use.
  folder.Write("controllers/shrugger.json", R"({"states": [{"name": "Shrug", "clip": "shrug", "loop": "yes"}]})");
  std::ostringstream out;
  std::ostringstream err;

  // Both messages come from one run, so the check goes on past the first faulty file.
  EXPECT_EQ(AssetCheck::Run(folder.Path(), out, err), 2);
  EXPECT_NE(err.str().find("clips/shrug.json: /tracks/0/rotation/0/1: expected Euler angles"), std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("controllers/shrugger.json: /states/0/clip: clip 'shrug' cannot be used"), std::string::npos)
      << err.str();
}

}  // namespace
}  // namespace app
