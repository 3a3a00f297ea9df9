// The ray casts' closed-form verdicts, shape by shape, against Bullet's own ray
// test of the same shape: where a ray enters, and with which normal.

#include "platform/physics/detail/ShapeRay.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "TestShapes.h"
#include "platform/physics/detail/BulletConversions.h"

namespace platform {
namespace {

// The shapes and turns the closed-form tests share.
using namespace physicstest;

// A box from a 1 x 1 x 1 collider under a scale of 4, 0.5 and 2, and a
// capsule of radius 0.5 and height 2 along y under a scale of 2 across
// (x and z) and 3 along: radius 1, height 6.
const ColliderShape kStretchedCrate{.kind = ColliderShape::Kind::Box, .halfExtents = {2.0f, 0.25f, 1.0f}};
const ColliderShape kStretchedPole{.kind = ColliderShape::Kind::Capsule, .radius = 1.0f, .height = 6.0f, .axis = 1};

// Bullet's verdict, by the iterative convex cast its ray test runs for these
// shapes, as the physics used to cast its rays.
std::optional<RayEntry> BulletRay(const PlacedShape& placed, glm::vec3 from, glm::vec3 to) {
  const std::unique_ptr<btCollisionShape> shape = MakeShape(placed.shape);
  btCollisionObject object;
  object.setCollisionShape(shape.get());
  const btTransform placement(BasisOf(placed.axes), ToBullet(placed.position));
  object.setWorldTransform(placement);
  btCollisionWorld::ClosestRayResultCallback result(ToBullet(from), ToBullet(to));
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), ToBullet(from)),
                                  btTransform(btQuaternion::getIdentity(), ToBullet(to)), &object, shape.get(),
                                  placement, result);
  if (!result.hasHit()) return std::nullopt;
  return RayEntry{result.m_closestHitFraction, glm::normalize(ToGlm(result.m_hitNormalWorld))};
}

// Where the closed form decides, it agrees with Bullet; a ray within 0.02 of
// the surface, grazing it, is left for Bullet to decide.
enum class Expect { Miss, Hit, Graze };

struct Case {
  std::string name;
  PlacedShape shape;
  glm::vec3 from;
  glm::vec3 to;
  Expect expect;
};

TEST(ShapeRayTest, AgreesWithBulletOnRaysThatMissHitAndStartInsideEachShapeAndLeavesItTheGrazes) {
  const PlacedShape ball{kBall, {1, 2, 3}};
  const PlacedShape pole{kPole, {0, 0, 0}};
  const PlacedShape leaningPole{kPole, {0, 1, 0}, Turn({0, 0, 30})};
  const PlacedShape beam{kBeam, {0, 0, 5}, Turn({0, 40, 0})};
  const PlacedShape crate{kCrate, {0, 0, 0}};
  const PlacedShape turnedCrate{kCrate, {2, 0, 0}, Turn({20, 45, 10})};
  const PlacedShape stretchedCrate{kStretchedCrate, {0, 1, 0}, Turn({0, 30, 0})};
  const PlacedShape stretchedPole{kStretchedPole, {-3, 0, 0}, Turn({90, 0, 0})};
  // A building's walls, a box of 1 scaled 6, 5 and 5, from x 0 to 6.
  const PlacedShape wall{{.kind = ColliderShape::Kind::Box, .halfExtents = {3, 2.5f, 2.5f}}, {3, 2.5f, 6}};
  const std::vector<Case> cases = {
      {"ball head on", ball, {-3, 2, 3}, {5, 2, 3}, Expect::Hit},
      {"ball off its centre, slanting", ball, {0, 0, 0}, {2, 4, 6}, Expect::Hit},
      {"ball from above", ball, {1.2f, 6, 3.1f}, {1.2f, 0, 3.1f}, Expect::Hit},
      {"ball a little inside its edge", ball, {-3, 2.47f, 3}, {5, 2.47f, 3}, Expect::Hit},
      {"ball grazed inside", ball, {-3, 2.495f, 3}, {5, 2.495f, 3}, Expect::Graze},
      {"ball grazed outside", ball, {-3, 2.505f, 3}, {5, 2.505f, 3}, Expect::Graze},
      {"ball passed a little outside", ball, {-3, 2.53f, 3}, {5, 2.53f, 3}, Expect::Miss},
      {"ball ending short of it", ball, {-3, 2, 3}, {0.45f, 2, 3}, Expect::Miss},
      {"ball ending inside it", ball, {-3, 2, 3}, {0.8f, 2, 3}, Expect::Hit},
      {"ball behind the ray", ball, {-3, 2, 3}, {-6, 2, 3}, Expect::Miss},
      {"ball from inside", ball, {1.1f, 2, 3}, {5, 2, 3}, Expect::Miss},
      {"ball with no length", ball, {-3, 2, 3}, {-3, 2, 3}, Expect::Miss},
      {"pole's side", pole, {-2, 0.2f, 0}, {2, 0.2f, 0}, Expect::Hit},
      {"pole's side, slanting", pole, {-2, -1, 1}, {2, 1, -1}, Expect::Hit},
      {"pole's cap from above", pole, {0.1f, 3, 0}, {0.1f, -3, 0}, Expect::Hit},
      {"pole's cap from below, slanting", pole, {0.5f, -3, 0.2f}, {0, 0, 0}, Expect::Hit},
      {"pole's cap off its edge", pole, {-2, 0.7f, 0}, {2, 0.7f, 0}, Expect::Hit},
      {"pole passed over", pole, {-2, 0.85f, 0}, {2, 0.85f, 0}, Expect::Miss},
      {"pole a little inside its edge", pole, {-2, 0, 0.27f}, {2, 0, 0.27f}, Expect::Hit},
      {"pole grazed", pole, {-2, 0, 0.305f}, {2, 0, 0.305f}, Expect::Graze},
      {"pole passed a little outside", pole, {-2, 0, 0.33f}, {2, 0, 0.33f}, Expect::Miss},
      {"pole along its axis, ending short", pole, {0, 3, 0}, {0, 0.85f, 0}, Expect::Miss},
      {"pole from inside its side", pole, {0.1f, 0, 0}, {2, 0, 0}, Expect::Miss},
      {"pole from inside its cap", pole, {0, 0.7f, 0}, {0, 3, 0}, Expect::Miss},
      {"pole leaning into the ray", leaningPole, {-2, 1.5f, 0}, {2, 1.5f, 0}, Expect::Hit},
      {"pole leaning, its cap from above", leaningPole, {-0.2f, 4, 0}, {-0.2f, 0, 0}, Expect::Hit},
      {"pole leaning away from the ray", leaningPole, {-2, 1.85f, 0.2f}, {-0.6f, 1.85f, 0.2f}, Expect::Miss},
      {"beam turned, across it", beam, {-3, 0.1f, 5}, {3, 0.1f, 5}, Expect::Hit},
      {"beam turned, down on its end", beam, {0.6f, 2, 4.5f}, {0.6f, -2, 4.5f}, Expect::Hit},
      {"beam turned, past its end", beam, {1.0f, 2, 4.0f}, {1.0f, -2, 4.0f}, Expect::Miss},
      {"crate face on x", crate, {-3, 0.1f, 0.2f}, {3, 0.1f, 0.2f}, Expect::Hit},
      {"crate face on y", crate, {0.2f, 3, -0.1f}, {0.2f, -3, -0.1f}, Expect::Hit},
      {"crate face on z", crate, {0.3f, -0.2f, 4}, {0.3f, -0.2f, -4}, Expect::Hit},
      {"crate slanting onto its top", crate, {-1, 2, -1}, {0.5f, -1, 0.5f}, Expect::Hit},
      {"crate a little inside its edge", crate, {-3, 0.37f, 0.57f}, {3, 0.37f, 0.57f}, Expect::Hit},
      {"crate grazed on its edge", crate, {-3, 0.405f, 0.595f}, {3, 0.405f, 0.595f}, Expect::Graze},
      {"crate passed a little outside its edge", crate, {-3, 0.43f, 0}, {3, 0.43f, 0}, Expect::Miss},
      {"crate beside a face, along it", crate, {-3, 0, 0.63f}, {3, 0, 0.63f}, Expect::Miss},
      {"crate in the plane of a face", crate, {0.5f, 0.1f, -3}, {0.5f, 0.1f, 3}, Expect::Graze},
      {"a wall whose side the ray runs along", wall, {0, 3.5f, -17}, {0, -13.9f, 182.2f}, Expect::Graze},
      {"crate past its corner", crate, {-3, 0, -1.85f}, {1, 0, 2.15f}, Expect::Miss},
      {"crate ending short", crate, {-3, 0, 0}, {-0.55f, 0, 0}, Expect::Miss},
      {"crate from inside", crate, {0.1f, 0.1f, 0.1f}, {3, 1, 2}, Expect::Miss},
      {"crate with no length", crate, {-3, 0, 0}, {-3, 0, 0}, Expect::Miss},
      {"crate turned, head on", turnedCrate, {-2, 0.05f, 0.1f}, {6, 0.05f, 0.1f}, Expect::Hit},
      {"crate turned, from above", turnedCrate, {2.1f, 3, 0.2f}, {2.1f, -3, 0.2f}, Expect::Hit},
      {"crate turned, past it", turnedCrate, {-2, 0, 1.5f}, {6, 0, 1.5f}, Expect::Miss},
      {"crate stretched, on its long side", stretchedCrate, {-0.5f, 1.1f, -4}, {-0.5f, 1.1f, 4}, Expect::Hit},
      {"crate stretched, from above", stretchedCrate, {1.2f, 3, 0}, {1.2f, 0, 0}, Expect::Hit},
      {"crate stretched, under it", stretchedCrate, {-4, 0.7f, 0}, {4, 0.7f, 0}, Expect::Miss},
      {"pole stretched and lying, its side", stretchedPole, {-3, 3, 1.5f}, {-3, -3, 1.5f}, Expect::Hit},
      {"pole stretched and lying, its end", stretchedPole, {-3.3f, 0.2f, -6}, {-3.3f, 0.2f, 0}, Expect::Hit},
      {"pole stretched and lying, beside", stretchedPole, {-1.9f, 3, 0}, {-1.9f, -3, 0}, Expect::Miss},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RayVerdict ours = JudgeRay(c.shape, c.from, c.to);
    if (c.expect == Expect::Graze) {
      EXPECT_EQ(ours.kind, RayVerdict::Kind::Undecided);
      continue;
    }
    const std::optional<RayEntry> bullet = BulletRay(c.shape, c.from, c.to);
    ASSERT_EQ(bullet.has_value(), c.expect == Expect::Hit) << "the case does not say what Bullet finds";
    ASSERT_EQ(ours.kind, bullet ? RayVerdict::Kind::Enters : RayVerdict::Kind::Misses);
    if (!bullet) continue;
    // Bullet's convex cast stops once it is within 0.01 of the surface (the
    // more steeply the ray meets it, the further back along the ray that
    // is), and takes its normal from the last step's direction, which on a
    // capsule's cap can be some degrees off; ours is exact.
    const glm::vec3 along = c.to - c.from;
    const float shortOfIt = (ours.entry.fraction - bullet->fraction) * -glm::dot(along, ours.entry.normal);
    EXPECT_GE(shortOfIt, -1e-4f) << "Bullet's point is never past the surface";
    EXPECT_LE(shortOfIt, 0.01f);
    EXPECT_GT(glm::dot(ours.entry.normal, bullet->normal), 0.99f)
        << "normal " << ours.entry.normal.x << " " << ours.entry.normal.y << " " << ours.entry.normal.z
        << ", Bullet's " << bullet->normal.x << " " << bullet->normal.y << " " << bullet->normal.z;
    EXPECT_NEAR(glm::length(ours.entry.normal), 1.0f, 1e-5f);
  }
}

}  // namespace
}  // namespace platform
