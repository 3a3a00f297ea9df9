// A zoom on a prop is a promise too: wherever the scope can come to rest on
// a shipped level's barrel, hanging load or money prop and let its timer run
// out, the shot goes into what sets the prop off, not past it into the air.
// Checked over a fine grid of view directions across each prop's zoom volume,
// from the level's view as the level starts.

#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "actors/TriggerAction.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "shared/SceneConventions.h"
#include "support/GameTest.h"
#include "support/ShippedAssets.h"

namespace {

// The grid: this far either way of the zoom volume's centre, across and up as
// the view sees it, at this spacing, in metres at the prop.
constexpr int kCellsEachWay = 65;
constexpr float kCell = 0.02f;
// Of the directions that zoom on a prop, the share whose shot must set it off.
constexpr double kLandingShare = 0.95;
// So many directions at least zoom on each prop: it can be aimed at at all.
constexpr int kFewestZooms = 100;

// What a shot strikes to set a prop off.
bool IsShootable(const platform::GameObject& object) {
  return object.CompareTag(tag::kBarrel) || object.CompareTag(tag::kMoney) ||
         (object.CompareTag(tag::kLoad) && object.GetComponent<TriggerAction>() != nullptr);
}

// The prop a shootable collider sets off: a barrel's or money prop's root, or the hanging load the release point holds.
const platform::Transform* PropOf(const platform::Collider& shootable) {
  if (shootable.GetGameObject().CompareTag(tag::kLoad)) return shootable.GetTransform().GetParent();
  return Level::PropOf(shootable);
}

class LevelPropZoomScenesTest : public gametest::GameSceneTest, public testing::WithParamInterface<std::string> {};

TEST_P(LevelPropZoomScenesTest, EveryZoomOnAPropFiresIntoWhatSetsItOff) {
  world_.LoadSceneNow(GetParam());
  Frames(1);
  const Level* level = world_.FindFirst<Level>();
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(level->camHolder);
  const glm::vec3 eye = level->camHolder->GetTransform().Position();
  platform::PhysicsWorld& physics = platform::PhysicsWorld::Of(world_);

  for (const platform::Collider* shootable : world_.FindAll<platform::Collider>()) {
    if (!IsShootable(shootable->GetGameObject())) continue;
    const platform::Transform* prop = PropOf(*shootable);
    ASSERT_NE(prop, nullptr) << shootable->GetTransform().Path();
    const auto isPartOfProp = [prop](const platform::GameObject& object) {
      return object.GetTransform().IsChildOf(*prop);
    };
    for (const platform::Collider* volume : prop->GetGameObject().GetComponentsInChildren<platform::Collider>()) {
      if (!volume->GetGameObject().CompareTag(tag::kZoom)) continue;
      const glm::vec3 centre = volume->GetTransform().TransformPoint(volume->center);
      const glm::vec3 toward = glm::normalize(centre - eye);
      const glm::vec3 across = glm::normalize(glm::cross(toward, glm::vec3(0.0f, 1.0f, 0.0f)));
      const glm::vec3 up = glm::cross(across, toward);
      int zooms = 0;
      int intoProp = 0;
      for (int i = -kCellsEachWay; i <= kCellsEachWay; ++i) {
        for (int j = -kCellsEachWay; j <= kCellsEachWay; ++j) {
          const glm::vec3 direction =
              centre + across * (static_cast<float>(i) * kCell) + up * (static_cast<float>(j) * kCell) - eye;
          const auto probe = physics.RayCast(eye, direction, Level::kRayLength);
          if (!probe || !probe->GetGameObject()->CompareTag(tag::kZoom) || !isPartOfProp(*probe->GetGameObject())) {
            continue;
          }
          ++zooms;
          const auto shot = physics.RayCast(eye, direction, Level::kRayLength, Level::kShotLayers);
          if (shot && IsShootable(*shot->GetGameObject()) && isPartOfProp(*shot->GetGameObject())) ++intoProp;
        }
      }
      std::ostringstream counts;
      counts << volume->GetTransform().Path() << ": of " << zooms << " directions that zoom on it, " << intoProp
             << " shots set it off";
      EXPECT_GE(zooms, kFewestZooms) << counts.str();
      EXPECT_GE(intoProp, kLandingShare * zooms) << counts.str();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelPropZoomScenesTest, testing::ValuesIn(testsupport::ShippedLevelScenes()),
                         [](const testing::TestParamInfo<std::string>& scene) { return scene.param; });

}  // namespace
