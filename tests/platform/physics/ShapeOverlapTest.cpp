// The trigger sensor's overlap verdicts, shape pair by shape pair, against
// Bullet's own contact generation for the same shapes.

#include "platform/physics/detail/ShapeOverlap.h"

#include <memory>
#include <string>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include "TestShapes.h"
#include "platform/physics/detail/BulletConversions.h"

namespace platform {
namespace {

// The shapes and turns the closed-form tests share.
using namespace physicstest;

// Whether Bullet's narrow phase, as the physics configures it, finds the two
// shapes in contact: a contact point less than 0 apart.
bool BulletSaysTheyTouch(const PlacedShape& a, const PlacedShape& b) {
  btDefaultCollisionConstructionInfo info;
  // This has to be set before the configuration is built, since the constructor reads it to choose
  // the penetration solver. With 0, Bullet takes its Minkowski solver in place of the EPA one.
  info.m_useEpaPenetrationAlgorithm = 0;
  btDefaultCollisionConfiguration configuration(info);
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  // The world keeps plain pointers to the dispatcher, broadphase and configuration. They are
  // declared before it, so they are destroyed after it.
  btCollisionWorld world(&dispatcher, &broadphase, &configuration);
  // The collision objects below do not own their shapes, so these pointers must outlive them;
  // declaring them first sees to that.
  const std::unique_ptr<btCollisionShape> shapeA = MakeShape(a.shape);
  const std::unique_ptr<btCollisionShape> shapeB = MakeShape(b.shape);
  btCollisionObject objectA;
  objectA.setCollisionShape(shapeA.get());
  objectA.setWorldTransform(btTransform(BasisOf(a.axes), ToBullet(a.position)));
  btCollisionObject objectB;
  objectB.setCollisionShape(shapeB.get());
  objectB.setWorldTransform(btTransform(BasisOf(b.axes), ToBullet(b.position)));

  struct AnyPenetration : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      // Bullet may also report points that are still a little apart, with a positive distance.
      // Those must not count, or a near miss would pass for a touch.
      if (point.getDistance() < 0.0f) touching = true;
      return 0.0f;
    }
    bool touching = false;
  } result;
  // The pair is tested directly, so neither object has to be added to the world, and the
  // broadphase plays no part in the verdict.
  world.contactPairTest(&objectA, &objectB, result);
  return result.touching;
}

// There is no third value for grazing as there is for rays: a pair that overlaps by as little as
// 0.02 must already be judged Overlap.
enum class Expect { Apart, Overlap };

// A placement that gives no axes is left unturned. The name goes into the failure trace, as one
// test runs the whole table.
struct Case {
  std::string name;
  PlacedShape a;
  PlacedShape b;
  Expect expect;
};

TEST(ShapeOverlapTest, AgreesWithBulletOnEveryPairOfShapesApartGrazingAndInside) {
  // Along x the ball reaches 0.5, the crate 0.5, the pole 0.3 and the beam 1.
  const std::vector<Case> cases = {
      {"ball ball apart", {kBall, {0, 0, 0}}, {kBall, {1.05f, 0, 0}}, Expect::Apart},
      {"ball ball grazing", {kBall, {0, 0, 0}}, {kBall, {0.98f, 0, 0}}, Expect::Overlap},
      {"ball ball inside", {kBall, {0, 0, 0}}, {kBall, {0.1f, 0.1f, 0}}, Expect::Overlap},
      {"ball pole apart", {kBall, {0, 0, 0}}, {kPole, {0.85f, 0.4f, 0}}, Expect::Apart},
      {"ball pole grazing", {kBall, {0, 0, 0}}, {kPole, {0.78f, 0.4f, 0}}, Expect::Overlap},
      {"ball under the pole's cap", {kBall, {0, 0, 0}}, {kPole, {0, 1.35f, 0}}, Expect::Apart},
      {"ball in the pole's cap", {kBall, {0, 0, 0}}, {kPole, {0, 1.28f, 0}}, Expect::Overlap},
      {"ball pole inside", {kBall, {0, 0, 0}}, {kPole, {0, 0, 0}}, Expect::Overlap},
      {"ball crate apart", {kBall, {0, 0, 0}}, {kCrate, {1.05f, 0, 0}}, Expect::Apart},
      {"ball crate grazing", {kBall, {0, 0, 0}}, {kCrate, {0.98f, 0, 0}}, Expect::Overlap},
      {"ball off the crate's corner", {kBall, {0, 0, 0}}, {kCrate, {0.85f, 0.75f, 0.95f}}, Expect::Apart},
      {"ball in the crate's corner", {kBall, {0, 0, 0}}, {kCrate, {0.75f, 0.65f, 0.85f}}, Expect::Overlap},
      {"ball inside a turned crate", {kBall, {0, 0, 0}}, {kCrate, {0.2f, 0, 0}, Turn({0, 40, 20})}, Expect::Overlap},
      {"pole pole apart", {kPole, {0, 0, 0}}, {kPole, {0.65f, 0, 0}}, Expect::Apart},
      {"pole pole grazing", {kPole, {0, 0, 0}}, {kPole, {0.58f, 0.5f, 0}}, Expect::Overlap},
      {"pole beam crossing apart", {kPole, {0, 0, 0}}, {kBeam, {0, 0.2f, 0.6f}}, Expect::Apart},
      {"pole beam crossing grazing", {kPole, {0, 0, 0}}, {kBeam, {0, 0.2f, 0.53f}}, Expect::Overlap},
      {"pole beam inside", {kPole, {0, 0, 0}}, {kBeam, {0.3f, -0.2f, 0}}, Expect::Overlap},
      {"pole crate apart", {kPole, {0, 0, 0}}, {kCrate, {0.85f, 0.3f, 0}}, Expect::Apart},
      {"pole crate grazing", {kPole, {0, 0, 0}}, {kCrate, {0.78f, 0.3f, 0}}, Expect::Overlap},
      {"pole over a crate", {kPole, {0, 1.25f, 0}}, {kCrate, {0, 0, 0}}, Expect::Apart},
      {"pole standing on a crate", {kPole, {0, 1.18f, 0}}, {kCrate, {0, 0, 0}}, Expect::Overlap},
      {"beam over a turned crate", {kBeam, {0, 0.9f, 0}}, {kCrate, {0, 0, 0}, Turn({0, 60, 0})}, Expect::Apart},
      {"beam through a turned crate", {kBeam, {0, 0.5f, 0}}, {kCrate, {0, 0, 0}, Turn({0, 60, 0})}, Expect::Overlap},
      {"beam inside a crate", {kBeam, {0.1f, 0, 0}}, {kCrate, {0, 0, 0}}, Expect::Overlap},
      {"crate crate apart", {kCrate, {0, 0, 0}}, {kCrate, {1.05f, 0, 0}}, Expect::Apart},
      {"crate crate grazing", {kCrate, {0, 0, 0}}, {kCrate, {0.98f, 0, 0}}, Expect::Overlap},
      {"crate off a turned crate's edge", {kCrate, {0, 0, 0}}, {kCrate, {1.33f, 0, 0}, Turn({0, 45, 0})}, Expect::Apart},
      {"crate in a turned crate's edge", {kCrate, {0, 0, 0}}, {kCrate, {1.24f, 0, 0}, Turn({0, 45, 0})}, Expect::Overlap},
      {"crate beside a crate turned on two axes", {kCrate, {0, 0, 0}}, {kCrate, {0, 0, 1.5f}, Turn({35, 0, 50})},
       Expect::Apart},
      {"crate inside a crate", {kCrate, {0, 0, 0}}, {kCrate, {0.1f, 0.1f, 0.1f}, Turn({10, 20, 30})},
       Expect::Overlap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool expected = c.expect == Expect::Overlap;
    // Bullet is held against the row first, so a mistake in the table can be told from one in
    // ShapesOverlap. Neither check stops the loop, so one run shows every row that fails.
    EXPECT_EQ(BulletSaysTheyTouch(c.a, c.b), expected) << "the case does not say what Bullet finds";
    EXPECT_EQ(ShapesOverlap(c.a, c.b), expected);
    // The verdict must not depend on the order of the arguments, which matters for mixed pairs
    // such as ball and crate, listed here in one order.
    EXPECT_EQ(ShapesOverlap(c.b, c.a), expected) << "the other way round";
  }
}

}  // namespace
}  // namespace platform
