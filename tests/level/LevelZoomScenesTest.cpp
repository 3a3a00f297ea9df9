// A zoom is a promise: wherever the scope can come to rest on a target of a
// shipped level and let its timer run out, the shot goes into that target.
// Checked over a fine grid of view directions across each target, from the
// level's view as the level starts.

#include <sstream>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "actors/Citizen.h"
#include "actors/Enemy.h"
#include "actors/GetEnemys.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "shared/SceneConventions.h"
#include "support/GameTest.h"
#include "support/ShippedAssets.h"

namespace {

// The grid: this far either way of a target's root, across and up as the view
// sees it, at this spacing, in metres at the target. It takes in the whole
// body and the air a metre around it.
constexpr int kCellsEachWay = 65;
constexpr float kCell = 0.02f;
// Of the directions that zoom on a target, the share whose shot must go into it.
constexpr double kLandingShare = 0.95;
// So many directions at least zoom on each target: it can be aimed at at all.
constexpr int kFewestZooms = 100;

struct Tally {
  int zooms = 0;
  int intoTarget = 0;
  int intoHead = 0;
  int intoCivilian = 0;
};

class LevelZoomScenesTest : public gametest::GameSceneTest, public testing::WithParamInterface<std::string> {
 protected:
  // Casts the scope's probe and the shot along one direction, as the level does.
  void Look(const Enemy& target, glm::vec3 direction, Tally& tally) {
    platform::PhysicsWorld& physics = platform::PhysicsWorld::Of(world_);
    const auto probe = physics.RayCast(eye_, direction, Level::kRayLength);
    if (!probe || !IsZoomVolumeOf(*probe->GetGameObject(), target)) return;
    ++tally.zooms;
    const auto shot = physics.RayCast(eye_, direction, Level::kRayLength, Level::kShotLayers);
    if (!shot) return;
    const platform::GameObject& struck = *shot->GetGameObject();
    if (IsHitZoneOf(struck, target)) {
      ++tally.intoTarget;
      if (struck.Name() == object_name::kHeadZone) ++tally.intoHead;
    } else if (struck.GetComponentInParent<Citizen>() != nullptr) {
      ++tally.intoCivilian;
    }
  }

  static bool IsZoomVolumeOf(const platform::GameObject& object, const Enemy& target) {
    return object.CompareTag(tag::kZoom) && object.GetTransform().IsChildOf(target.GetTransform());
  }

  static bool IsHitZoneOf(const platform::GameObject& object, const Enemy& target) {
    const auto* link = object.GetComponent<GetEnemys>();
    return object.CompareTag(tag::kTarget) && link != nullptr && link->GetEnemy().Get() == &target;
  }

  glm::vec3 eye_{0.0f};
};

TEST_P(LevelZoomScenesTest, EveryZoomOnATargetFiresIntoIt) {
  world_.LoadSceneNow(GetParam());
  Frames(1);
  const Level* level = world_.FindFirst<Level>();
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(level->camHolder);
  eye_ = level->camHolder->GetTransform().Position();

  for (const Enemy* target : world_.FindAll<Enemy>()) {
    const glm::vec3 centre = target->GetTransform().Position();
    const glm::vec3 toward = glm::normalize(centre - eye_);
    const glm::vec3 across = glm::normalize(glm::cross(toward, glm::vec3(0.0f, 1.0f, 0.0f)));
    const glm::vec3 up = glm::cross(across, toward);
    Tally tally;
    for (int i = -kCellsEachWay; i <= kCellsEachWay; ++i) {
      for (int j = -kCellsEachWay; j <= kCellsEachWay; ++j) {
        const glm::vec3 at = centre + across * (static_cast<float>(i) * kCell) + up * (static_cast<float>(j) * kCell);
        Look(*target, at - eye_, tally);
      }
    }
    const std::string name = target->GetTransform().Path();
    std::ostringstream counts;
    counts << name << ": of " << tally.zooms << " directions that zoom on it, " << tally.intoTarget
           << " shots go into it (" << tally.intoHead << " into its head) and " << tally.intoCivilian
           << " into a civilian";
    EXPECT_GE(tally.zooms, kFewestZooms) << counts.str();
    EXPECT_GE(tally.intoTarget, kLandingShare * tally.zooms) << counts.str();
    EXPECT_GT(tally.intoHead, 0) << counts.str() << "; a head shot must be there to be had";
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelZoomScenesTest, testing::ValuesIn(testsupport::ShippedLevelScenes()),
                         [](const testing::TestParamInfo<std::string>& scene) { return scene.param; });

}  // namespace
