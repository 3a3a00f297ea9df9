// Rigid bodies and the fixed physics step.

#include <algorithm>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

using physicstest::PhysicsTest;

class RigidbodyTest : public PhysicsTest {
 protected:
  // The ground is 1 thick and centred at y -0.5, so its top lies at y 0 and a box of side 1 rests
  // with its centre at 0.5. It gets no Rigidbody and so stays put.
  RigidbodyTest() { Make("Ground", {0, -0.5f, 0}).AddComponent<BoxCollider>().size = {20, 1, 20}; }

  // Callers set isKinematic, useGravity or the collider's size on the result before the first
  // step, so the body does not start out falling with the defaults.
  Rigidbody& DropBox(glm::vec3 position) {
    GameObject& box = Make("Box", position);
    box.AddComponent<BoxCollider>();
    return box.AddComponent<Rigidbody>();
  }
};

TEST_F(RigidbodyTest, ADroppedBoxComesToRestOnTheGroundAndStays) {
  Transform& box = DropBox({0, 3, 0}).GetTransform();
  float highest = box.Position().y;
  // The height is sampled after every frame, so a bounce between the two resting checks would show
  // up in highest. The first loop covers 3 seconds, the second another 10.
  for (int frame = 0; frame < 180; ++frame) {
    world_.Frame(kFrame);
    highest = std::max(highest, box.Position().y);
  }
  EXPECT_NEAR(box.Position().y, 0.5f, 0.02f);
  for (int frame = 0; frame < 600; ++frame) {
    world_.Frame(kFrame);
    highest = std::max(highest, box.Position().y);
  }
  EXPECT_NEAR(box.Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(box.Position().x, 0.0f, 0.01f);
  EXPECT_LE(highest, 3.0f) << "it never jumps above where it was let go";
  EXPECT_NEAR(glm::angle(box.Rotation()), 0.0f, 0.01f);
}

TEST_F(RigidbodyTest, KinematicBodiesStayUntilSwitchedToDynamic) {
  Rigidbody& load = DropBox({0, 5, 0});
  load.isKinematic = true;
  Step(25);
  EXPECT_FLOAT_EQ(load.GetTransform().Position().y, 5.0f);

  load.GetTransform().SetPosition({2, 6, 0});  // a kinematic body goes where its transform is
  Step();
  // The ray comes down at x 2, where the box was not before the move. Striking it shows that the
  // body followed the transform and not just the object.
  EXPECT_EQ(Struck({2, 10, 0}, {0, -1, 0}, 10.0f), load.GetComponent<BoxCollider>());

  load.isKinematic = false;
  Step(100);
  EXPECT_NEAR(load.GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(load.GetTransform().Position().x, 2.0f, 0.02f);
}

TEST_F(RigidbodyTest, ADynamicBodyLandsOnAKinematicOneThatCarriesIt) {
  Rigidbody& lift = DropBox({0, 2, 0});
  // The plate is 0.2 thick, so its top is at 2.1 and a box resting on it has its centre at 2.6.
  lift.isKinematic = true;
  lift.GetComponent<BoxCollider>()->size = {4, 0.2f, 4};
  Rigidbody& box = DropBox({0, 4, 0});
  Step(100);
  EXPECT_NEAR(box.GetTransform().Position().y, 2.6f, 0.02f);

  for (int step = 1; step <= 50; ++step) {
    // The lift rises 0.01 before each step, 0.5 over the 50, and the box must keep up through
    // contact alone. Its expected height goes from 2.6 to 3.1.
    lift.GetTransform().SetPosition({0, 2 + 0.01f * static_cast<float>(step), 0});
    Step();
  }
  EXPECT_NEAR(box.GetTransform().Position().y, 3.1f, 0.03f) << "raised half a unit with the lift";
}

TEST_F(RigidbodyTest, TheCollidersOfARemovedBodyStayWhereItLeftThem) {
  Rigidbody& box = DropBox({0, 3, 0});
  Step(100);
  // This destroys the Rigidbody component, not its object, so the collider has to live on without
  // a body. The resting box's top is at y 1, 4 below the ray's start; with the collider gone, the
  // ray would travel 5 to the ground.
  world_.Destroy(box);
  world_.Frame(kFrame);
  EXPECT_NEAR(Distance({0, 5, 0}, {0, -1, 0}, 10.0f), 4.0f, 0.03f) << "the box, at rest on the ground";
}

TEST_F(RigidbodyTest, WithoutGravityABodyFloats) {
  Rigidbody& balloon = DropBox({0, 5, 0});
  balloon.useGravity = false;
  Step(50);
  EXPECT_FLOAT_EQ(balloon.GetTransform().Position().y, 5.0f);
}

TEST_F(RigidbodyTest, AMovedTransformMovesADynamicBody) {
  Rigidbody& box = DropBox({0, 0.5f, 0});
  Step(10);
  // The body is dynamic and already simulated, so the new position has to win over the one the
  // physics holds. The ground reaches x 10, so the box still has support at x 5.
  box.GetTransform().SetPosition({5, 0.5f, 0});
  Step(10);
  EXPECT_NEAR(box.GetTransform().Position().x, 5.0f, 0.01f);
  EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);
}

// A free fall of n steps of dt drops g dt^2 (1 + 2 + ... + n): each step adds
// g dt to the speed, then moves by it.
TEST_F(RigidbodyTest, FixedStepsFollowTheTimeScale) {
  struct Case {
    float timeScale;
    int frames;
    int steps;
  };
  // At scale 1, 33 frames are 0.55 seconds, which hold 27 whole steps; at 0.3 they are 0.165
  // seconds and hold 8. In the last row no single frame is long enough for a step, so the time
  // must add up across frames to give the one expected.
  const Case cases[] = {{1.0f, 33, 27}, {0.3f, 33, 8}, {0.002f, 100, 0}, {0.002f, 600, 1}};
  for (const Case& c : cases) {
    // Each row gets its own world, so no leftover time carries over from the row before, and there
    // is no ground for the stone to land on.
    World world(log_);
    world.GetTime().SetTimeScale(c.timeScale);
    GameObject& stone = world.CreateObject("Stone");
    stone.GetTransform().SetPosition({0, 100, 0});
    stone.AddComponent<BoxCollider>();
    stone.AddComponent<Rigidbody>();
    for (int frame = 0; frame < c.frames; ++frame) world.Frame(kFrame);

    const float dt = Time::kFixedDeltaTime;
    // kGravity is negative, hence the sign. For 8 steps the sum is 8 * 9 / 2 = 36, so the drop is
    // 36 g dt^2; for 0 steps it is 0 and the stone must not have moved.
    const float drop = -PhysicsWorld::kGravity * dt * dt * static_cast<float>(c.steps * (c.steps + 1)) / 2.0f;
    EXPECT_NEAR(stone.GetTransform().Position().y, 100.0f - drop, 1e-3f) << "time scale " << c.timeScale;
  }
}

}  // namespace
}  // namespace platform
