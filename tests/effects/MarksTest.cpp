// The marks of a shot kill: rays from the hit point back towards the camera
// stick a mark flat on each solid surface they reach, the last kill splashes
// the lens too, and the win clears them all.

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <gtest/gtest.h>

#include "effects/Marks.h"
#include "effects/MarksOnCam.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/KeyValueStore.h"
#include "shared/LevelShared.h"
#include "shared/SceneConventions.h"
#include "shared/StoreKeys.h"
#include "support/GameTest.h"
#include "support/LevelStandIn.h"

namespace {

constexpr glm::vec3 kHitPoint{0.0f, 1.0f, 0.0f};
// Between the hit point and the camera, near enough and wide enough for every ray; stretched unevenly.
constexpr glm::vec3 kWallCentre{0.0f, 1.0f, -2.0f};
constexpr glm::vec3 kWallScale{40.0f, 20.0f, 0.5f};
// This is -2 + 0.5 / 2 = -1.75, the face turned towards the hit point, with its normal along +z.
constexpr float kWallFace = kWallCentre.z + kWallScale.z / 2.0f;

// Sets up what a kill needs before Marks can work: a level with a hit point, a shared camera and
// two mark templates. Each test adds its own surfaces and, where it needs one, a lens, then lets a
// frame pass and calls DoMarks.
class MarksTest : public gametest::GameTest {
 protected:
  // The members declared further down are initialised before this body runs, so marks_, camera_
  // and level_ can be used here.
  MarksTest() {
    level_.AddComponent<gametest::LevelStandIn>().hitPoint = kHitPoint;
    camera_.GetTransform().SetPosition({0.0f, 1.0f, -10.0f});
    // This is static and outlives the fixture, so each test has to point it at its own camera.
    LevelShared::camTranform = camera_;
    for (int weapon = 0; weapon < 2; ++weapon) {
      platform::GameObject& mark = world_.CreateObject("Mark " + std::to_string(weapon));
      // Off to the side and at z 0, so a copy left at the template's place would miss the wall's
      // face at z -1.75.
      mark.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
      world_.CreateObject("Stain", &mark.GetTransform());
      marks_.markTemplates.emplace_back(mark);
    }
  }

  // Each call puts another wall in the same place, which lets a test stack two kinds of volume in
  // the path of the same rays.
  platform::GameObject& Wall() {
    platform::GameObject& wall = world_.CreateObject("Wall");
    wall.GetTransform().SetPosition(kWallCentre);
    wall.GetTransform().SetLocalScale(kWallScale);
    wall.AddComponent<platform::BoxCollider>();
    return wall;
  }
  // Twenty anchors in a row before the lens.
  MarksOnCam& Lens() {
    platform::GameObject& lens = world_.CreateObject("Lens", &camera_.GetTransform());
    MarksOnCam& splats = lens.AddComponent<MarksOnCam>();
    // Twenty anchors give the highest index drawn, 19, a place of its own, so all twenty splats
    // land and can be counted.
    for (int anchor = 0; anchor < 20; ++anchor) {
      platform::GameObject& at = world_.CreateObject("Anchor " + std::to_string(anchor), &lens.GetTransform());
      at.GetTransform().SetLocalPosition({0.01f * static_cast<float>(anchor), 0.0f, 0.6f});
      splats.marks.emplace_back(at);
    }
    return splats;
  }
  // The marks stuck to `surface`.
  std::vector<platform::Transform*> MarksOn(const platform::GameObject& surface) {
    // A mark hangs two levels down: each child of the surface is a holder, and the mark is the
    // holder's child. Looking at direct children alone would return the holders.
    std::vector<platform::Transform*> found;
    for (int index = 0; index < surface.GetTransform().ChildCount(); ++index) {
      platform::Transform& holder = surface.GetTransform().GetChild(index);
      for (int mark = 0; mark < holder.ChildCount(); ++mark) found.push_back(&holder.GetChild(mark));
    }
    return found;
  }
  // An anchor that has been destroyed counts as zero splats.
  int SplatsOn(const MarksOnCam& lens) {
    int splats = 0;
    for (const auto& anchor : lens.marks) splats += anchor ? anchor->GetTransform().ChildCount() : 0;
    return splats;
  }

  platform::GameObject& level_ = world_.CreateObject("Level");
  platform::GameObject& camera_ = world_.CreateObject("Camera");
  platform::GameObject& zone_ = world_.CreateObject("Hit zone");
  Marks& marks_ = zone_.AddComponent<Marks>();
};

TEST_F(MarksTest, EveryRayThatReachesASurfaceLeavesAMarkLyingFlatOnIt) {
  const platform::GameObject& wall = Wall();
  Frames(1);
  marks_.DoMarks(false);

  const std::vector<platform::Transform*> placed = MarksOn(wall);
  // The component's own ray count is 15, as this test leaves marksCount alone.
  ASSERT_EQ(placed.size(), 15u) << "the wall is in the way of every ray";
  for (const platform::Transform* mark : placed) {
    EXPECT_NEAR(mark->Position().z, kWallFace, 1e-3f) << "on the wall's face, not in the air before it";
    EXPECT_NEAR(glm::dot(mark->Forward(), glm::vec3(0.0f, 0.0f, 1.0f)), 1.0f, 1e-4f) << "out along the face's normal";
    // Its own shape, though the wall is stretched 80 times more one way than the other: square axes, sized
    // across the face from 0.5 to 1 and as authored along the normal.
    const glm::mat3 axes(mark->LocalToWorldMatrix());
    // The columns of this matrix are the mark's world axes, with its scale as their lengths. Any
    // of the wall's stretch (40 against 0.5) that leaked through would tilt them out of square or
    // change those lengths. The first and third share one size, and the second stays at 1.
    EXPECT_NEAR(glm::dot(glm::normalize(axes[0]), glm::normalize(axes[1])), 0.0f, 1e-4f);
    const float across = glm::length(axes[0]);
    EXPECT_GE(across, 0.5f - 1e-4f);
    EXPECT_LE(across, 1.0f + 1e-4f);
    EXPECT_NEAR(glm::length(axes[1]), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(axes[2]), across, 1e-4f);
  }
  // The template's child comes along, so the whole hierarchy was copied.
  EXPECT_EQ(placed.front()->GetChild(0).GetGameObject().Name(), "Stain") << "a copy of the weapon's mark";
}

TEST_F(MarksTest, RaysThatReachNothingSolidPlaceNothing) {
  // A trigger volume and a zoom volume are no surfaces.
  platform::GameObject& volume = Wall();
  // Both volumes fill the same space, so a ray gets through only if the trigger flag and the zoom
  // layer are each ignored.
  volume.GetComponent<platform::BoxCollider>()->isTrigger = true;
  platform::GameObject& zoom = Wall();
  zoom.SetLayer(layer::kZoom);
  Frames(1);
  marks_.DoMarks(false);
  EXPECT_TRUE(MarksOn(volume).empty());
  EXPECT_TRUE(MarksOn(zoom).empty());
}

TEST_F(MarksTest, NoRaysNoMarks) {
  const platform::GameObject& wall = Wall();
  // The wall stays within reach, so the count alone keeps it bare.
  marks_.marksCount = 0;
  Frames(1);
  marks_.DoMarks(false);
  EXPECT_TRUE(MarksOn(wall).empty());
}

TEST_F(MarksTest, OnlyTheLastKillSplashesTheLens) {
  Wall();
  const MarksOnCam& lens = Lens();
  Frames(1);
  // The ordinary kill has to come first, because splats from a last kill would stay on the lens
  // and spoil the count of zero.
  marks_.DoMarks(false);
  EXPECT_EQ(SplatsOn(lens), 0);
  marks_.DoMarks(true);
  EXPECT_EQ(SplatsOn(lens), 20);
}

TEST_F(MarksTest, WithoutALensTheLastKillStillMarksTheSurfaces) {
  const platform::GameObject& wall = Wall();
  Frames(1);
  marks_.DoMarks(true);
  // The surface marks do not depend on the lens: all 15 are placed without one.
  EXPECT_EQ(MarksOn(wall).size(), 15u);
}

TEST_F(MarksTest, RemovingTheMarksTakesTheLensAndEverySurfaceMarkAndASecondTimeNothingMore) {
  const platform::GameObject& wall = Wall();
  const MarksOnCam& lens = Lens();
  Frames(1);
  marks_.DoMarks(true);
  marks_.DestroyMarks();
  Frames(1);
  EXPECT_TRUE(MarksOn(wall).empty());
  for (const auto& anchor : lens.marks) EXPECT_FALSE(anchor);
  // By now every mark and anchor has gone, so the second call has to cope with nothing left to
  // remove. The wall must outlast both calls.
  marks_.DestroyMarks();
  Frames(1);
  EXPECT_NE(world_.Find("Wall"), nullptr);
}

// The weapon index put in the store, and the name of the template whose copy should then be on the
// wall.
struct EquippedMark {
  int weapon;
  std::string mark;
};

class MarksWeaponTest : public MarksTest, public testing::WithParamInterface<EquippedMark> {};

TEST_P(MarksWeaponTest, TheEquippedWeaponsMarkIsUsedAndWeaponsBeyondTheListTakeTheLast) {
  world_.Store().SetInt(store_key::kWeapon, GetParam().weapon);
  const platform::GameObject& wall = Wall();
  Frames(1);
  marks_.DoMarks(false);
  ASSERT_FALSE(MarksOn(wall).empty());
  // A copy keeps its template's name, which is how the test tells which template was used.
  EXPECT_EQ(MarksOn(wall).front()->GetGameObject().Name(), GetParam().mark);
}

// Two templates make 0 and 1 the valid indices. 7 lies past the end and -1 before the start, and
// both fall back to the last one, index 1.
INSTANTIATE_TEST_SUITE_P(Weapons, MarksWeaponTest,
                         testing::Values(EquippedMark{0, "Mark 0"}, EquippedMark{1, "Mark 1"},
                                         EquippedMark{7, "Mark 1"}, EquippedMark{-1, "Mark 1"}));

TEST_F(MarksTest, AZoneWithoutMarkTemplatesSaysSoAndMarksNothing) {
  const platform::GameObject& wall = Wall();
  // The constructor has already filled the list, so it is emptied here.
  marks_.markTemplates.clear();
  Frames(1);
  marks_.DoMarks(true);
  EXPECT_TRUE(MarksOn(wall).empty());
  EXPECT_TRUE(log_.Captured("Hit zone: Marks has no \"markTemplates\""));
}

}  // namespace
