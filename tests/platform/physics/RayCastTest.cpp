// Ray casts: what they strike, what they skip, and what they report.

#include <optional>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {
namespace {

using physicstest::PhysicsTest;

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

using RayCastTest = PhysicsTest;

// The sphere at z 5 has radius 0.5, so a ray from the origin enters it at 4.5, before the box at
// 12. The second sphere lies behind the origin and must not count, although it is as near as the
// first.
TEST_F(RayCastTest, ReportsTheClosestColliderWithPointNormalAndDistance) {
  MakeWith<BoxCollider>("Far", {0, 0, 12});
  SphereCollider& near = MakeWith<SphereCollider>("Near", {0, 0, 5});
  MakeWith<SphereCollider>("Behind", {0, 0, -5});

  // The direction is 3 units long, yet the distance expected is 4.5 and not 1.5: it is measured in
  // world units, not in multiples of the direction.
  const std::optional<RaycastHit> hit = Physics().RayCast({0, 0, 0}, {0, 0, 3}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.Get(), &near);
  EXPECT_EQ(hit->GetGameObject(), &near.GetGameObject());
  EXPECT_EQ(hit->GetTransform(), &near.GetTransform());
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  EXPECT_NEAR(glm::length(hit->normal), 1.0f, 1e-5f);

  EXPECT_FALSE(Physics().RayCast({0, 0, 0}, kForward, 4.0f)) << "the near sphere begins beyond 4 units";
}

// One sphere is moved from layer to layer between casts with no step run, so each cast has to go
// by the layer the object has at that moment.
TEST_F(RayCastTest, LayerMasksSelectWhatCanBeStruck) {
  struct Case {
    int layer;
    LayerMask mask;
    bool struck;
  };
  // The default mask leaves out kIgnoreRaycastLayer, while kAllLayers includes it. The two rows
  // for layer 9 take that single bit away from a full mask and then give it alone.
  const Case cases[] = {
      {0, kDefaultRaycastLayers, true},  {kIgnoreRaycastLayer, kDefaultRaycastLayers, false},
      {kIgnoreRaycastLayer, kAllLayers, true}, {9, kAllLayers & ~LayerBit(9), false},
      {9, LayerBit(9), true},            {31, kDefaultRaycastLayers, true},
  };
  SphereCollider& sphere = MakeWith<SphereCollider>("Ball", {0, 0, 5});
  for (const Case& c : cases) {
    sphere.GetGameObject().SetLayer(c.layer);
    EXPECT_EQ(Physics().RayCast({0, 0, 0}, kForward, 100.0f, c.mask).has_value(), c.struck)
        << "layer " << c.layer << " mask " << std::hex << c.mask;
  }
}

TEST_F(RayCastTest, TriggersAreStruckUnlessTheCallerSkipsThem) {
  SphereCollider& volume = MakeWith<SphereCollider>("Zoom", {0, 0, 5}, true);
  BoxCollider& wall = MakeWith<BoxCollider>("Wall", {0, 0, 9});

  EXPECT_EQ(Struck({0, 0, 0}, kForward, 100.0f), &volume);
  // With the trigger skipped, the ray goes on through it to the wall behind. The mask is spelled
  // out because it comes before the trigger option in the argument list.
  EXPECT_EQ(Struck({0, 0, 0}, kForward, 100.0f, kAllLayers, TriggerHits::Ignore), &wall);
}

// No frame or step runs anywhere in this test, so every cast has to take in the changes made just
// before it.
TEST_F(RayCastTest, SeesCollidersMovedAddedAndRemovedEarlierInTheFrame) {
  SphereCollider& ball = MakeWith<SphereCollider>("Ball", {0, 0, 5});
  ASSERT_TRUE(Physics().RayCast({0, 0, 0}, kForward, 100.0f));

  ball.GetTransform().SetPosition({3, 0, 5});
  EXPECT_FALSE(Physics().RayCast({0, 0, 0}, kForward, 100.0f));
  EXPECT_EQ(Struck({3, 0, 0}, kForward, 100.0f), &ball);

  // A parent's move carries its child's collider along.
  GameObject& rig = Make("Rig", {0, 0, 0});
  // The rig stands at the origin, so parenting leaves the ball at x 3. Moving the rig to x -3 then
  // brings the ball to x 0, back into the ray's path.
  ball.GetTransform().SetParent(&rig.GetTransform());
  rig.GetTransform().SetPosition({-3, 0, 0});
  EXPECT_TRUE(Physics().RayCast({0, 0, 0}, kForward, 100.0f));

  // The ball is in the ray's path here, nearer than the box added next at z 7. It must be out of
  // the cast for that box to be struck.
  ball.SetEnabled(false);
  EXPECT_FALSE(Physics().RayCast({0, 0, 0}, kForward, 100.0f));
  BoxCollider& added = Make("Added", {0, 0, 7}).AddComponent<BoxCollider>();
  EXPECT_EQ(Struck({0, 0, 0}, kForward, 100.0f), &added);
  world_.Destroy(added.GetGameObject());
  EXPECT_FALSE(Physics().RayCast({0, 0, 0}, kForward, 100.0f)) << "being destroyed, it is no longer struck";
}

TEST_F(RayCastTest, CollidersFollowTheirObjectsScaleAndRotation) {
  GameObject& rig = Make("Rig", {0, 0, 10});
  // Make sets the world position after parenting, so the ball sits exactly on the rig and scaling
  // the rig does not shift it. Its radius becomes 0.5 * 4 = 2, and the ray meets it at 10 - 2 = 8.
  GameObject& ball = Make("Ball", {0, 0, 10}, &rig);
  ball.AddComponent<SphereCollider>();
  rig.GetTransform().SetLocalScale({4, 1, 1});  // a sphere grows with the largest scale
  EXPECT_NEAR(Distance({0, 0, 0}, kForward, 100.0f), 8.0f, 1e-3f);

  BoxCollider& plank = Make("Plank", {0, 0, 30}).AddComponent<BoxCollider>();
  plank.size = {10, 1, 1};
  plank.center = {2, 0, 0};
  // The centre offset and size give x from -3 to 7. The z scale of 2 makes the half depth 1, so
  // the near face is at z 29, 9 from a ray starting at z 20. Starting there also leaves the ball
  // at z 10 behind the ray.
  plank.GetTransform().SetLocalScale({1, 1, 2});
  EXPECT_NEAR(Distance({6, 0, 20}, kForward, 100.0f), 9.0f, 1e-3f) << "reaches x 7 on the right";
  EXPECT_FALSE(Physics().RayCast({-4, 0, 20}, kForward, 100.0f)) << "ends at x -3 on the left";

  // Turned by a quarter about y, the plank's length lies along z.
  plank.GetTransform().SetEulerAngles({0, 90, 0});
  // The turn takes local +x to world -z, so the end that reached x 7 now lies at z 30 - 7 = 23, 3
  // from the ray's start.
  EXPECT_NEAR(Distance({0, 0, 20}, kForward, 100.0f), 3.0f, 1e-3f);

  CapsuleCollider& pole = Make("Pole", {20, 0, 0}).AddComponent<CapsuleCollider>();
  pole.axis = CapsuleAxis::X;
  pole.GetTransform().SetLocalScale({3, 1, 1});  // 6 long on x, radius 0.5
  // The pole spans x 17 to 23, so a ray from x 10 meets its end after 7. The scale along the axis
  // lengthens it without changing the radius.
  EXPECT_NEAR(Distance({10, 0, 0}, {1, 0, 0}, 100.0f), 7.0f, 1e-3f);
  EXPECT_NEAR(Distance({20, 0, -10}, kForward, 100.0f), 9.5f, 0.01f) << "a capsule's round side";
}

TEST_F(RayCastTest, NamesThePartOfABodyThatWasStruck) {
  GameObject& cart = Make("Cart", {0, 0, 10});
  cart.AddComponent<Rigidbody>().isKinematic = true;
  BoxCollider& left = cart.AddComponent<BoxCollider>();
  left.center = {-3, 0, 0};
  SphereCollider& right = cart.AddComponent<SphereCollider>();
  right.center = {3, 0, 0};

  EXPECT_EQ(Struck({-3, 0, 0}, kForward, 100.0f), &left);
  EXPECT_EQ(Struck({3, 0, 0}, kForward, 100.0f), &right);
  // The box ends at x -2.5 and the ball begins at x 2.5, so the gap between the parts of one body
  // must let a ray through.
  EXPECT_FALSE(Physics().RayCast({0, 0, 0}, kForward, 100.0f));

  // Turned a quarter about y and doubled, the cart carries its parts round:
  // the ball's centre, 3 to the right, ends 6 nearer, and its radius is 1.
  cart.GetTransform().SetEulerAngles({0, 90, 0});
  cart.GetTransform().SetLocalScale({2, 2, 2});
  // The ball is now centred at z 10 - 6 = 4 with its top at y 1, so a ray straight down from y 5
  // travels 4 and meets an upward normal.
  const std::optional<RaycastHit> hit = Physics().RayCast({0, 5, 4}, {0, -1, 0}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.Get(), &right);
  EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
  EXPECT_EQ(Struck({0, 5, 16}, {0, -1, 0}, 10.0f), &left) << "the box, 6 further";
}

}  // namespace
}  // namespace platform
