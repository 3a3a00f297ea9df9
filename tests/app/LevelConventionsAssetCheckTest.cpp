// check-assets holds every level scene to what the level controller counts
// on: one controller, as many targets as it counts to win and a bullet for
// each, zoom volumes the view can be turned onto, and the places it finds by
// child index. Each fault names the file, where in it, and what was expected.

#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/AssetCheck.h"
#include "app/LevelCheckScene.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

using nlohmann::json;

// One row: the scene is built from targets and controller first, and alter then changes the
// finished JSON.
struct Convention {
  const char* name;
  // At most 5, since the scene builder takes each target's place from kTargetSpots, which has five
  // entries.
  int targets;
  json controller;             // fields over the small level's
  void (*alter)(json& scene);  // the fault, made on the sound scene; null for none
  const char* reported;        // what check-assets prints after the file's name, or "" when the level is sound
};

// GoogleTest finds this overload by the argument's type and prints the row's name in its messages
// in place of the struct's raw bytes.
void PrintTo(const Convention& convention, std::ostream* out) { *out << convention.name; }

class LevelConventionsAssetCheckTest : public testing::TestWithParam<Convention> {};

TEST_P(LevelConventionsAssetCheckTest, AFaultNamesItsFileItsPlaceAndWhatWasExpected) {
  const Convention& convention = GetParam();
  json scene = checktest::LevelCheckScene(convention.controller, convention.targets);
  // Must come after the build: the alterations look up objects such as Rig by name, and the
  // builder is what wraps the camera holder in that rig.
  if (convention.alter != nullptr) convention.alter(scene);
  testsupport::TemporaryDirectory assets;
  assets.Write("scenes/level6.json", scene.dump());
  std::ostringstream out;
  std::ostringstream err;

  const int status = AssetCheck::Run(assets.Path(), out, err);

  if (*convention.reported == '\0') {
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err.str(), "");
    return;
  }
  EXPECT_EQ(status, 2);
  // An exact match, so a row also fails if its alteration sets off a second report. The
  // alterations therefore keep the rest of the scene sound.
  EXPECT_EQ(err.str(), std::string("scenes/level6.json: ") + convention.reported + "\n");
}

const json kSphere = {{"type", "SphereCollider"}, {"radius", 0.5}, {"isTrigger", true}};

// Appends, so the indices of the existing objects stay valid in the expected pointers; the new one
// gets 25, after the characters' holder at 24.
void AddRoot(json& scene, json object) { scene["objects"].push_back(std::move(object)); }

// Searches the root objects only, not their children, and returns the first match. The reference
// points into the scene's array, so adding a root afterwards may leave it dangling: add first,
// then look up. An unknown name throws, which fails the row instead of testing an unaltered scene.
json& Named(json& scene, const std::string& name) {
  for (json& object : scene["objects"]) {
    if (object["name"] == name) return object;
  }
  throw std::out_of_range(name);
}

// Counts on the controller being the first component of the root named Level, the same place the
// messages give as /objects/4/components/0.
json& Controller(json& scene) { return Named(scene, "Level")["components"][0]; }

// A stray icon at the root of the scene, with the three children a target icon has.
json LooseIcon() {
  // The three children give the icon a child 2, where the kill mark is looked for, so that its
  // place at the root is the one thing left to report.
  return {{"name", "Loose icon"},
          {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}},
          {"children", {{{"name", "Frame"}}, {{"name", "Face"}}, {{"name", "Mark"}}}}};
}

// In AimingLimitsShortOfATarget, camRotationMax is yaw 5 and pitch 30. Target 1 stands 3 to the
// right of the view and 25 ahead of it (z 8 against -17), and atan(3/25) is 6.8 degrees, past the
// limit. Target 0 stands to the left, at about -7.8, and stays within the untouched minimum of
// -45, so one volume is reported.
INSTANTIATE_TEST_SUITE_P(
    Rules, LevelConventionsAssetCheckTest,
    testing::Values(
        Convention{"FiveTargetsFiveBullets", 5, {{"charToKill", 5}, {"ammoCount", 5}}, nullptr, ""},
        Convention{"NoController", 0, json::object(),
                   [](json& scene) {
                     // Replaces the whole scene, so the targets and their holder go too, yet the
                     // missing controller is the only line expected.
                     scene = {{"objects", {{{"name", "Ground"}}}}};
                   },
                   "/objects: expected one Level component in the scene, found none"},
        Convention{"TwoControllers", 2, json::object(),
                   [](json& scene) {
                     AddRoot(scene, {{"name", "Second"}, {"components", {{{"type", "Level"}}}}});
                   },
                   "/objects/25/components/0: expected one Level component in the scene, found another on 'Second'"},
        Convention{"ATargetNotCounted", 3, json::object(), nullptr,
                   "/objects/4/components/0/charToKill: expected the number of targets (Enemy) in the scene, 3, got 2"},
        Convention{"ACountedTargetMissing",
                   2,
                   {{"charToKill", 3}, {"ammoCount", 3}},
                   nullptr,
                   "/objects/4/components/0/charToKill: expected the number of targets (Enemy) in the scene, 2, got 3"},
        Convention{"FewerBulletsThanTargets",
                   2,
                   {{"ammoCount", 1}},
                   nullptr,
                   "/objects/4/components/0/ammoCount: expected at least one bullet a target, 2 to 5, got 1"},
        Convention{"AZoomVolumeBehindTheView", 2, json::object(),
                   [](json& scene) {
                     // At height 2 and depth -17 the volume is level with the view and straight to
                     // its left, hence yaw -90.0 and pitch 0.0. Only the yaw breaks its limit; the
                     // layer is the right one, so the layer rule stays quiet.
                     AddRoot(scene, {{"name", "Stray zoom"},
                                     {"tag", "Zoom"},
                                     {"layer", 9},
                                     {"position", {-20, 2, -17}},
                                     {"components", {kSphere}}});
                   },
                   "/objects/25: 'Stray zoom' is a zoom volume the view cannot be turned onto: its centre is at yaw "
                   "-90.0 and pitch 0.0; expected within the aiming limits, yaw -45.0 to 45.0 and pitch -30.0 to 30.0 "
                   "(/objects/4/components/0/camRotationMin, camRotationMax)"},
        Convention{"AimingLimitsShortOfATarget",
                   2,
                   {{"camRotationMax", {5, 30}}},
                   nullptr,
                   "/objects/24/children/1/overrides/Zoom volume: 'CharHolder_Parant/Target 1/Zoom volume' is a zoom "
                   "volume the view cannot be turned onto: its centre is at yaw 6.8 and pitch 2.4; expected within "
                   "the aiming limits, yaw -45.0 to 5.0 and pitch -30.0 to 30.0 "
                   "(/objects/4/components/0/camRotationMin, camRotationMax)"},
        Convention{"CameraHolderAtTheRoot", 2, json::object(),
                   [](json& scene) {
                     json& rig = Named(scene, "Rig");
                     // The child lives inside the object being overwritten, so it is copied out
                     // first. Parentheses matter here: with braces, json may wrap the copy in a
                     // one-element array.
                     rig = json(rig["children"][0]);
                     // Undoes the builder's renaming, so the controller's references still
                     // resolve. What remains is a camera whose parent is a root and so has no
                     // parent itself.
                     checktest::RenameReferences(scene, "Rig/CamHolder", "CamHolder");
                   },
                   "/objects/0/children/0: 'CamHolder/Camera' has no parent's parent, which the win moves with the "
                   "camera holder"},
        Convention{"SplatWithoutThePartItLeaves", 2, json::object(),
                   [](json& scene) { Named(scene, "Blood1").erase("children"); },
                   "/objects/12: 'Blood1' has no child 2, the part of the splat left behind"},
        Convention{"TargetIconOutsideItsRow", 2, json::object(),
                   [](json& scene) {
                     AddRoot(scene, LooseIcon());
                     // Looked up after AddRoot, which may move the array's elements. Only slot 0
                     // is redirected; the other icons keep their row.
                     Controller(scene)["humansIcons"][0] = {{"ref", "Loose icon"}, {"component", "Image"}};
                   },
                   "/objects/25: 'Loose icon' has no parent, the row of target icons the win hides"},
        Convention{"AmmunitionIconOutsideItsPanel", 2, json::object(),
                   [](json& scene) {
                     AddRoot(scene, LooseIcon());
                     // The same loose icon serves here, but the rule looks one step higher: an
                     // ammunition icon needs a parent's parent.
                     Controller(scene)["bulletIcons"][0] = {{"ref", "Loose icon"}, {"component", "Image"}};
                   },
                   "/objects/25: 'Loose icon' has no parent's parent, the ammunition panel the win hides"}),
    [](const testing::TestParamInfo<Convention>& convention) { return std::string(convention.param.name); });

}  // namespace
}  // namespace app
