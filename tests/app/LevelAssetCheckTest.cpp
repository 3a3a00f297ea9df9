/*
 * Runs the asset check over a temporary folder holding one generated level scene and compares its
 * exit status and its whole error text. Each row of the table at the end gives overrides for the
 * controller, an extra root object, or a scene without the characters' holder. The scene builder
 * turns these into JSON, the test body writes that as scenes/level1.json, and the check reads it
 * back from disk. Because the error text is compared in full, a row passes only when its own fault
 * is reported and nothing else is.
 */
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

struct LevelFault {
  const char* name;
  json controller;  // fields over the small level's
  json extraRoot;   // one more root object; null for none
  bool characters;  // the scene holds the characters' holder
  // The text expected after the file's name and colon, without the closing newline; "" marks a
  // scene that must pass.
  const char* reported;
};

class LevelAssetCheckTest : public testing::TestWithParam<LevelFault> {};

TEST_P(LevelAssetCheckTest, ReportsWhatTheLevelWouldNotFind) {
  const LevelFault& fault = GetParam();
  // Two targets match the small level's own count to win, so a row that leaves that count alone
  // adds no fault of its own.
  json scene = checktest::LevelCheckScene(fault.controller, 2, fault.characters);
  // The extra root goes in last. With the characters' holder at index 24 it lands at 25, which is
  // why those rows expect /objects/25.
  if (!fault.extraRoot.is_null()) scene["objects"].push_back(fault.extraRoot);
  testsupport::TemporaryDirectory assets;
  assets.Write("scenes/level1.json", scene.dump());
  std::ostringstream out;
  std::ostringstream err;

  const int status = AssetCheck::Run(assets.Path(), out, err);
  // Looks at the first character because reported is a plain char pointer: == "" would compare
  // addresses, not text.
  if (*fault.reported == '\0') {
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(err.str(), "");
  } else {
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err.str(), std::string("scenes/level1.json: ") + fault.reported + "\n");
  }
}

const json kBox = {{"type", "BoxCollider"}, {"isTrigger", true}};

// The names end up in the test names, so they must be unique and hold only letters, digits or
// underscores. The pointers follow the scene's nesting: HUD is /objects/1, and Game, Targets, T0
// and Frame are each a first child, which gives the four children/0 steps. The Bystander row sets
// no layer, and its message reads that as layer 0.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelAssetCheckTest,
    testing::Values(
        LevelFault{"WellBuilt", json::object(), nullptr, true, ""},
        LevelFault{"ShopButtonWithoutItsIcon", {{"PlayButton", {{"ref", "HUD/Game/Targets/T0/Frame"}}}}, nullptr, true,
                   "/objects/1/children/0/children/0/children/0/children/0: 'HUD/Game/Targets/T0/Frame' has no "
                   "child 1/0/0, the shop button's icon"},
        LevelFault{"TargetIconWithoutItsKillMark",
                   {{"humansIcons",
                     {{{"ref", "HUD/Game/Targets/T0/Frame"}}, {{"ref", "HUD/Game/Targets/T1"}},
                      {{"ref", "HUD/Game/Targets/T2"}}, {{"ref", "HUD/Game/Targets/T3"}},
                      {{"ref", "HUD/Game/Targets/T4"}}}}},
                   nullptr, true,
                   "/objects/1/children/0/children/0/children/0/children/0: 'HUD/Game/Targets/T0/Frame' has no "
                   "child 2, the kill mark shown when that target dies"},
        LevelFault{"NoCharactersHolder", json::object(), nullptr, false,
                   "/objects: no object is named 'CharHolder_Parant': the win carries the level's characters onto its "
                   "backdrop from there"},
        LevelFault{"MoneyPropNotLaidOutAsAProp", json::object(),
                   {{"name", "Loose coin"}, {"tag", "Money"}, {"components", {kBox}}}, true,
                   "/objects/25: 'Loose coin' is tagged \"Money\" but is not two levels below a prop root holding its "
                   "broken form (child 0) and its intact form (child 1)"},
        LevelFault{"ZoomVolumeOffItsLayer", json::object(),
                   {{"name", "Stray zoom"}, {"tag", "Zoom"}, {"layer", 3}, {"components", {kBox}}}, true,
                   "/objects/25: 'Stray zoom' is a zoom volume on layer 3; zoom volumes sit on layer 9, which shots "
                   "fly through"},
        LevelFault{"HitZoneTheScopeCannotSeeThrough", json::object(),
                   {{"name", "Bystander"}, {"tag", "Victim"}, {"components", {kBox}}}, true,
                   "/objects/25: 'Bystander' is a hit zone on layer 0; hit zones sit on layer 2, which the scope looks "
                   "through to the zoom volumes"}),
    [](const testing::TestParamInfo<LevelFault>& fault) { return std::string(fault.param.name); });

}  // namespace
}  // namespace app
