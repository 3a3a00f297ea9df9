// A target's marker faces the camera about the vertical only and bobs by 1/15 unit.

#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "actors/TargetLook.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "shared/LevelShared.h"
#include "support/GameTest.h"

namespace {

// Hangs a marker on a target, publishes a camera through the static LevelShared::camTranform and
// lets TargetLook move the marker frame by frame. The camera is published in the constructor,
// before a frame has run, and each test then places it where it needs it.
class TargetLookTest : public gametest::GameTest {
 protected:
  TargetLookTest() {
    target_.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    marker_.GetTransform().SetLocalPosition({0.2f, 1.25f, -0.1f});
    LevelShared::camTranform = camera_;
  }

  platform::GameObject& camera_ = world_.CreateObject("Camera");
  platform::GameObject& target_ = world_.CreateObject("Target");
  platform::GameObject& marker_ = world_.CreateObject("Marker", &target_.GetTransform());
  TargetLook& look_ = marker_.AddComponent<TargetLook>();
};

TEST_F(TargetLookTest, TheMarkerFacesACameraHighAboveWithoutTiltingTowardsIt) {
  // The camera is far higher than it is distant: a marker turned straight at it would have a
  // forward y of about 0.94, so the check for zero cannot pass by chance.
  camera_.GetTransform().SetPosition({10.0f, 40.0f, 10.0f});
  Frames(2);
  const platform::Transform& marker = marker_.GetTransform();
  EXPECT_NEAR(marker.Forward().y, 0.0f, 1e-5f) << "upright";
  const glm::vec3 toCamera = camera_.GetTransform().Position() - marker.Position();
  const glm::vec3 level = glm::normalize(glm::vec3(toCamera.x, 0.0f, toCamera.z));
  EXPECT_NEAR(glm::dot(marker.Forward(), level), 1.0f, 1e-4f);
}

TEST_F(TargetLookTest, TheMarkerBobsWithinAFifteenthOfAUnitOfItsHeightAndKeepsItsPlaceAcross) {
  camera_.GetTransform().SetPosition({0.0f, 3.0f, -15.0f});
  // Both start outside the marker's range, so the first sample replaces them. The 120 frames must
  // take in both ends of the swing, about 1.183 and 1.317.
  float lowest = 10.0f;
  float highest = -10.0f;
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    const glm::vec3 at = marker_.GetTransform().LocalPosition();
    lowest = std::min(lowest, at.y);
    highest = std::max(highest, at.y);
    EXPECT_FLOAT_EQ(at.x, 0.2f);
    EXPECT_FLOAT_EQ(at.z, -0.1f);
  }
  EXPECT_NEAR(highest, 1.25f + 1.0f / 15.0f, 2e-3f);
  EXPECT_NEAR(lowest, 1.25f - 1.0f / 15.0f, 2e-3f);
}

}  // namespace
