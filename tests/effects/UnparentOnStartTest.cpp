// An object leaves its parent before its first frame and stays where it was.

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "effects/UnparentOnStart.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/GameTest.h"

namespace {

class UnparentOnStartTest : public gametest::GameTest {};

TEST_F(UnparentOnStartTest, TheStainStaysWhereItWasWhenTheTankerDrivesOff) {
  platform::GameObject& tanker = world_.CreateObject("Tanker");
  tanker.GetTransform().SetPosition({3.0f, 0.0f, 1.0f});
  // A turned and doubled parent makes the stain's local and world placement differ: its local
  // offset of 1 along z is 2 units in the world. Keeping the local values on leaving would
  // therefore fail the checks.
  tanker.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  tanker.GetTransform().SetLocalScale(glm::vec3(2.0f));
  platform::GameObject& stain = world_.CreateObject("Stain", &tanker.GetTransform());
  stain.GetTransform().SetLocalPosition({0.0f, 0.01f, 1.0f});
  stain.AddComponent<UnparentOnStart>();
  const glm::vec3 at = stain.GetTransform().Position();
  const glm::vec3 facing = stain.GetTransform().Forward();

  Frames(1);
  // The tanker moves only after the first frame, when the stain has left it. A stain still
  // attached would be carried 17 units along x.
  tanker.GetTransform().SetPosition({20.0f, 0.0f, 1.0f});
  Frames(1);
  EXPECT_EQ(stain.GetTransform().GetParent(), nullptr);
  EXPECT_NEAR(glm::distance(stain.GetTransform().Position(), at), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(stain.GetTransform().Forward(), facing), 1.0f, 1e-5f);
  // Without a parent, the stain's own scale has to take over the tanker's factor of 2.
  EXPECT_EQ(stain.GetTransform().LocalScale(), glm::vec3(2.0f));
}

}  // namespace
