// Scrolling decorations: a fixed step per frame along each chosen axis, and
// the wrap back once a cloud reaches the far end.

#include "actors/CloudsMove.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/GameTest.h"

namespace {

struct ScrollCase {
  const char* what;
  bool x;
  bool z;
  glm::vec3 end;
  glm::vec3 start;
  glm::vec3 afterOneFrame;
};

class CloudsMoveTest : public gametest::GameTest, public testing::WithParamInterface<ScrollCase> {};

TEST_P(CloudsMoveTest, OneFrameWrapsACloudAtTheEndAndThenStepsIt) {
  const ScrollCase& given = GetParam();
  platform::GameObject& end = world_.CreateObject("CloudsEnd");
  end.GetTransform().SetLocalPosition(given.end);
  platform::GameObject& sky = world_.CreateObject("Clouds");
  platform::GameObject& cloud = world_.CreateObject("Cloud", &sky.GetTransform());
  cloud.GetTransform().SetLocalPosition(given.start);
  sky.SetActive(false);
  CloudsMove& clouds = sky.AddComponent<CloudsMove>();
  clouds.endPos = end;
  clouds.X = given.x;
  clouds.Z = given.z;
  sky.SetActive(true);
  // The step is per frame: slow motion does not slow the sky.
  world_.GetTime().SetTimeScale(0.3f);

  world_.Frame(kFrame);
  const glm::vec3 place = cloud.GetTransform().LocalPosition();
  EXPECT_NEAR(place.x, given.afterOneFrame.x, 1e-4f) << given.what;
  EXPECT_NEAR(place.y, given.afterOneFrame.y, 1e-4f) << given.what;
  EXPECT_NEAR(place.z, given.afterOneFrame.z, 1e-4f) << given.what;
}

INSTANTIATE_TEST_SUITE_P(
    Wraps, CloudsMoveTest,
    testing::Values(
        ScrollCase{"x beyond the end", true, false, {10.7f, 0.0f, 5.5f}, {12.0f, 3.0f, -1.0f}, {2.0f, 3.0f, 5.5f}},
        ScrollCase{"x short of the end", true, false, {10.7f, 0.0f, 5.5f}, {9.5f, 3.0f, -1.0f}, {11.5f, 3.0f, -1.0f}},
        // The threshold is the end truncated to 10, so 10.5 has already reached it.
        ScrollCase{"x past the whole end", true, false, {10.7f, 0.0f, 5.5f}, {10.5f, 3.0f, -1.0f}, {2.0f, 3.0f, 5.5f}},
        ScrollCase{"z beyond the end", false, true, {0.0f, 0.0f, 20.9f}, {1.0f, 2.0f, 25.0f}, {1.0f, 2.0f, -2.1f}},
        ScrollCase{"z short of the end", false, true, {0.0f, 0.0f, 20.9f}, {1.0f, 2.0f, 19.5f}, {1.0f, 2.0f, 21.5f}},
        // The x wrap puts it at the end's z, where the z pass then wraps it too.
        ScrollCase{"x then z", true, true, {10.7f, 0.0f, 5.5f}, {12.0f, 3.0f, -1.0f}, {2.0f, 3.0f, 2.0f}}));

}  // namespace
