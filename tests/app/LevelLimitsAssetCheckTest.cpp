// check-assets and the level controller's limits: the HUD's five icon slots
// bound the targets and the bullets, and a bullet must fly. The load itself
// refuses a value outside them, so the game and check-assets report it alike,
// with the file, the pointer and the range.

#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/AssetCheck.h"
#include "app/LevelCheckScene.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

using nlohmann::json;

struct LevelFields {
  const char* name;
  json fields;           // over the small level's controller
  const char* reported;  // what check-assets prints after the controller's pointer, or "" when the level is sound
};

void PrintTo(const LevelFields& level, std::ostream* out) { *out << level.name; }

class LevelLimitsAssetCheckTest : public testing::TestWithParam<LevelFields> {};

TEST_P(LevelLimitsAssetCheckTest, IsReportedWithItsFileItsPointerAndTheRange) {
  const LevelFields& level = GetParam();
  // Five targets for the sound level, which fills every icon slot; a value
  // the load refuses stops the check before the targets are counted.
  json scene = checktest::LevelCheckScene(level.fields, 5);
  std::size_t controller = 0;
  while (scene["objects"][controller]["name"] != "Level") ++controller;
  testsupport::TemporaryDirectory assets;
  assets.Write("scenes/level3.json", scene.dump());
  std::ostringstream out;
  std::ostringstream err;

  const int status = AssetCheck::Run(assets.Path(), out, err);

  if (std::string(level.reported).empty()) {
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_NE(out.str().find(", 0 problems\n"), std::string::npos) << out.str();
    return;
  }
  EXPECT_EQ(status, 2);
  EXPECT_EQ(err.str(), "scenes/level3.json: /objects/" + std::to_string(controller) + "/components/0/" +
                          level.reported + "\n");
  EXPECT_NE(out.str().find(", 1 problem\n"), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(
    Fields, LevelLimitsAssetCheckTest,
    testing::Values(
        LevelFields{"EveryIconSlotFilled", {{"charToKill", 5}, {"ammoCount", 5}}, ""},
        LevelFields{"MoreTargetsThanIconSlots", {{"charToKill", 7}},
                    "charToKill: expected an integer from 0 to 5, got 7"},
        LevelFields{"TargetsWrittenInWords", {{"charToKill", "two"}},
                    "charToKill: expected an integer from 0 to 5, got \"two\""},
        LevelFields{"MoreBulletsThanIconSlots", {{"ammoCount", 6}},
                    "ammoCount: expected a whole number from 0 to 5, got 6"},
        LevelFields{"PartOfABullet", {{"ammoCount", 2.5}}, "ammoCount: expected a whole number from 0 to 5, got 2.5"},
        LevelFields{"ABulletThatNeverLands", {{"bulletSpeed", 0}},
                    "bulletSpeed: expected a number more than 0, got 0"}),
    [](const testing::TestParamInfo<LevelFields>& level) { return std::string(level.param.name); });

}  // namespace
}  // namespace app
