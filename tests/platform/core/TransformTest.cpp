/*
 * Checks how objects are placed, turned and arranged in a hierarchy, against values worked out by
 * hand. Helpers compare vectors, angles and rotations with a tolerance and return a readable
 * message on failure. Many tests share one kind of parent, moved, turned and scaled, so that a
 * mix-up of local and world space gives a clearly wrong number. The rest cover parents, sibling
 * order, lookup by path and the counters that grow when a placement changes.
 */
#include "platform/core/Transform.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

// An absolute limit for each component, meant for the small coordinates used here.
constexpr float kTolerance = 1e-4f;

std::string Show(glm::vec3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Each component is compared by itself, so one that is off cannot be hidden by two that match.
AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance = kTolerance) {
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance)))) return AssertionSuccess();
  return AssertionFailure() << Show(actual) << " is not within " << tolerance << " of " << Show(expected);
}

// Zero is allowed and 360 is not, so each direction has a single reading.
AssertionResult InZeroTo360(glm::vec3 angles) {
  for (int i = 0; i < 3; ++i) {
    if (angles[i] < 0.0f || angles[i] >= 360.0f) return AssertionFailure() << Show(angles) << " leaves [0, 360)";
  }
  return AssertionSuccess();
}

// Euler readings must lie in [0, 360); each is compared the short way round
// the circle, so that 359.99999 matches 0.
AssertionResult AnglesNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-2f) {
  // The range is checked first, since the circular comparison below would accept 360 in place of
  // 0.
  if (AssertionResult inRange = InZeroTo360(actual); !inRange) return inRange;
  for (int i = 0; i < 3; ++i) {
    // For 359.995 against 0 the gap is 359.995 one way and 0.005 the other; the smaller one is
    // within the default 0.01.
    const float apart = std::fmod(std::abs(actual[i] - expected[i]), 360.0f);
    if (std::min(apart, 360.0f - apart) > tolerance) {
      return AssertionFailure() << Show(actual) << " is not within " << tolerance << " degrees of " << Show(expected);
    }
  }
  return AssertionSuccess();
}

// The dot product of two unit quaternions is the cosine of half the angle between the rotations,
// so this limit lets through about 0.16 degrees. The absolute value takes care of the sign.
AssertionResult SameRotation(glm::quat actual, glm::quat expected) {
  // q and -q are the same rotation.
  if (std::abs(glm::dot(glm::normalize(actual), glm::normalize(expected))) > 1.0f - 1e-6f) return AssertionSuccess();
  // Shows turned axes instead of quaternion components, which are hard to read in a message.
  return AssertionFailure() << "rotations differ: forward " << Show(actual * glm::vec3(0, 0, 1)) << " vs "
                            << Show(expected * glm::vec3(0, 0, 1)) << ", up " << Show(actual * glm::vec3(0, 1, 0))
                            << " vs " << Show(expected * glm::vec3(0, 1, 0));
}

// Names come in sibling order, so comparing the list checks order as well as membership.
std::vector<std::string> ChildNames(const Transform& parent) {
  std::vector<std::string> names;
  for (const Transform* child : parent.Children()) names.push_back(child->GetGameObject().Name());
  return names;
}

class TransformTest : public testing::Test {
 protected:
  // Without a parent the object becomes a root of the scene.
  Transform& Make(std::string name, Transform* parent = nullptr) {
    return world_.CreateObject(std::move(name), parent).GetTransform();
  }

  // Position (1, 2, 3), turned 90 degrees right, scaled 2: a child's local
  // (x, y, z) lands at (1 + 2z, 2 + 2y, 3 - 2x).
  Transform& MakeParent() {
    Transform& parent = Make("Parent");
    parent.SetPosition({1.0f, 2.0f, 3.0f});
    parent.SetEulerAngles({0.0f, 90.0f, 0.0f});
    parent.SetLocalScale(glm::vec3(2.0f));
    return parent;
  }

  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
};

// ---------------------------------------------------------------------------
// Euler conventions, worked by hand in the left-handed frame (x right, y up,
// z forward), angles applied z, then x, then y.

struct AxesCase {
  const char* what;
  // Degrees: x is pitch, y is yaw and z is roll.
  glm::vec3 euler;
  // The three axes are expected in world space after turning.
  glm::vec3 forward;
  glm::vec3 up;
  glm::vec3 right;
};

TEST_F(TransformTest, EulerAnglesTurnTheAxesAsWorkedByHand) {
  // Sine and cosine of 45 degrees.
  const float h = std::sqrt(0.5f);
  const std::vector<AxesCase> cases = {
      {"none", {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
      {"yaw 90 turns right", {0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
      {"yaw -90 turns left", {0, -90, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"pitch 45 tilts down", {45, 0, 0}, {0, -h, h}, {0, h, h}, {1, 0, 0}},
      {"pitch 90 looks straight down", {90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
      {"roll 90 lifts the right side", {0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
      {"pitch then yaw aims right and down", {30, 90, 0}, {std::cos(glm::radians(30.0f)), -0.5f, 0},
       {0.5f, std::cos(glm::radians(30.0f)), 0}, {0, 0, -1}},
      // Roll before yaw: right goes up and stays up (yaw first would send it back).
      {"roll before yaw", {0, 90, 90}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      // Roll before pitch: right goes up, then pitch tips it forward.
      {"roll before pitch", {90, 0, 90}, {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
  };
  for (const AxesCase& c : cases) {
    SCOPED_TRACE(c.what);
    Transform& t = Make(c.what);
    t.SetEulerAngles(c.euler);
    // All three axes are compared, because a wrong order or sign of the angles can leave one of
    // them correct.
    EXPECT_TRUE(Near(t.Forward(), c.forward));
    EXPECT_TRUE(Near(t.Up(), c.up));
    EXPECT_TRUE(Near(t.Right(), c.right));
  }
}

// Angles that go in and the angles expected back, which may differ while meaning the same
// rotation.
struct ReadingCase {
  glm::vec3 set;
  glm::vec3 read;
};

TEST_F(TransformTest, EulerReadingsAreEachInZeroTo360) {
  // Pitch comes back between -90 and 90 before wrapping: -89 reads 271, while 100 reads 80 with
  // yaw and roll turned by 180.
  const std::vector<ReadingCase> cases = {
      {{-10, 370, 0}, {350, 10, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 0, -45}, {0, 0, 315}},
      {{-30, -60, -5}, {330, 300, 355}},
      {{0, 720, 0}, {0, 0, 0}},
      // Past straight down the same rotation is read with the smaller pitch.
      {{100, 0, 0}, {80, 180, 180}},
      {{89, 30, 10}, {89, 30, 10}},
      {{-89, 30, 10}, {271, 30, 10}},
      {{89.5f, 30, 0}, {89.5f, 30, 0}},
      {{89.9f, 45, 20}, {89.9f, 45, 20}},
  };
  for (const ReadingCase& c : cases) {
    SCOPED_TRACE("set " + Show(c.set));
    Transform& t = Make("Probe");
    t.SetLocalEulerAngles(c.set);
    EXPECT_TRUE(AnglesNear(t.LocalEulerAngles(), c.read));
    // The object is a root, so its world angles must read the same as its local ones.
    EXPECT_TRUE(AnglesNear(t.EulerAngles(), c.read));
  }
}

TEST_F(TransformTest, StraightUpOrDownPutsYawAndRollTogetherInYaw) {
  // At pitch 90 roll and yaw turn about the same axis: looking down, roll
  // counts against yaw; looking up, with it.
  const std::vector<ReadingCase> cases = {
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 30, 20}, {90, 10, 0}},
      {{90, 0, 45}, {90, 315, 0}},
      {{-90, 30, 0}, {270, 30, 0}},
      {{-90, 30, 20}, {270, 50, 0}},
      {{270, 0, 0}, {270, 0, 0}},
  };
  for (const ReadingCase& c : cases) {
    SCOPED_TRACE("set " + Show(c.set));
    Transform& t = Make("Probe");
    t.SetEulerAngles(c.set);
    EXPECT_TRUE(AnglesNear(t.EulerAngles(), c.read));
    // The reading alone could match the table and still be a different turn, so the rotation is
    // rebuilt and compared too.
    EXPECT_TRUE(SameRotation(QuatFromEuler(t.EulerAngles()), QuatFromEuler(c.set)));
  }
}

TEST_F(TransformTest, EulerReadingsRebuildTheSameRotationEverywhere) {
  // Values crowd around 90 and 270, where yaw and roll merge. Treating 89.9 as 90 would shift the
  // forward axis by about 0.0017, more than the 0.001 allowed below.
  const std::vector<float> pitches = {0, 15, 45, 80, 89, 89.9f, 90, 90.1f, 135, 180, 269.9f, 270, 270.1f, 300};
  const std::vector<float> others = {0, 37, 90, 181, 300};
  for (float x : pitches) {
    for (float y : others) {
      for (float z : others) {
        const glm::quat rotation = QuatFromEuler({x, y, z});
        const glm::vec3 read = EulerFromQuat(rotation);
        SCOPED_TRACE("set " + Show({x, y, z}) + " read " + Show(read));
        EXPECT_TRUE(InZeroTo360(read));
        // Axes are compared and not angles, since several sets of angles give one rotation.
        // Forward and up are enough, because they settle where right points.
        EXPECT_TRUE(Near(QuatFromEuler(read) * glm::vec3(0, 0, 1), rotation * glm::vec3(0, 0, 1), 1e-3f));
        EXPECT_TRUE(Near(QuatFromEuler(read) * glm::vec3(0, 1, 0), rotation * glm::vec3(0, 1, 0), 1e-3f));
      }
    }
  }
}

TEST(WrapDegreesTest, BringsAnyAngleIntoZeroTo360) {
  EXPECT_FLOAT_EQ(WrapDegrees(-10.0f), 350.0f);
  EXPECT_FLOAT_EQ(WrapDegrees(370.0f), 10.0f);
  EXPECT_FLOAT_EQ(WrapDegrees(360.0f), 0.0f);
  EXPECT_FLOAT_EQ(WrapDegrees(-720.0f), 0.0f);
  // Just below zero rounds to 360 in float; it must read 0 instead.
  EXPECT_FLOAT_EQ(WrapDegrees(-1e-6f), 0.0f);
}

// ---------------------------------------------------------------------------
// Local and world values

TEST_F(TransformTest, ChildWorldValuesFollowARotatedScaledMovedParent) {
  Transform& parent = MakeParent();
  Transform& child = Make("Child", &parent);
  child.SetLocalPosition({1.0f, 0.5f, 2.0f});
  child.SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
  child.SetLocalScale(glm::vec3(3.0f));

  // From the parent's formula: (1 + 2 * 2, 2 + 2 * 0.5, 3 - 2 * 1) is (5, 3, 1).
  EXPECT_TRUE(Near(child.Position(), {5.0f, 3.0f, 1.0f}));
  // The yaws add up, 90 and 30, as both turn about the same axis.
  EXPECT_TRUE(AnglesNear(child.EulerAngles(), {0.0f, 120.0f, 0.0f}));
  // Scales multiply down the chain: 2 * 3.
  EXPECT_TRUE(Near(child.LossyScale(), glm::vec3(6.0f)));
  // Directions turn with the parent but are not scaled.
  EXPECT_TRUE(Near(parent.TransformDirection({1.0f, 0.0f, 0.0f}), {0.0f, 0.0f, -1.0f}));
  // Unlike a direction, a point also takes the parent's scale and position: local x of 1 moves it
  // by -2 along world z from (1, 2, 3).
  EXPECT_TRUE(Near(parent.TransformPoint({1.0f, 0.0f, 0.0f}), {1.0f, 2.0f, 1.0f}));
}

TEST_F(TransformTest, SettingWorldValuesUnderAParentRoundTrips) {
  Transform& parent = MakeParent();
  // A second level with pitch and roll, so that the way back from world to local has to undo
  // rotations about several axes.
  Transform& middle = Make("Middle", &parent);
  middle.SetLocalPosition({0.0f, 1.0f, 0.0f});
  middle.SetLocalEulerAngles({20.0f, 0.0f, 10.0f});
  Transform& child = Make("Child", &middle);

  const glm::vec3 position{-4.0f, 7.0f, 0.5f};
  const glm::vec3 euler{10.0f, 200.0f, 30.0f};
  child.SetPosition(position);
  child.SetEulerAngles(euler);
  // Checked after the angles were set as well, so turning the child must not have moved it.
  EXPECT_TRUE(Near(child.Position(), position));
  EXPECT_TRUE(AnglesNear(child.EulerAngles(), euler));

  // The local values that came out put it there when set again.
  const glm::vec3 local = child.LocalPosition();
  const glm::quat localRotation = child.LocalRotation();
  // Clears the placement first; otherwise the checks below would pass even if setting the local
  // values did nothing.
  child.SetLocalPosition({});
  // The quaternion's w comes first, so this is no rotation.
  child.SetLocalRotation({1.0f, 0.0f, 0.0f, 0.0f});
  child.SetLocalPosition(local);
  child.SetLocalRotation(localRotation);
  EXPECT_TRUE(Near(child.Position(), position));
  EXPECT_TRUE(SameRotation(child.Rotation(), QuatFromEuler(euler)));

  const glm::vec3 point{3.0f, -2.0f, 9.0f};
  // Both orders are tried, so neither function can be right only as the second half of the pair.
  EXPECT_TRUE(Near(child.InverseTransformPoint(child.TransformPoint(point)), point));
  EXPECT_TRUE(Near(child.TransformPoint(child.InverseTransformPoint(point)), point));
  EXPECT_TRUE(Near(child.InverseTransformDirection(child.TransformDirection(point)), point));
}

// ---------------------------------------------------------------------------
// Turning and moving

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  struct Case {
    const char* what;
    glm::vec3 target;
    glm::vec3 euler;
  };
  const std::vector<Case> cases = {
      {"ahead", {0, 0, 5}, {0, 0, 0}},
      {"right and ahead", {3, 0, 3}, {0, 45, 0}},
      {"behind", {0, 0, -2}, {0, 180, 0}},
      {"below and ahead", {0, -1, 1}, {45, 0, 0}},
      {"straight up", {0, 4, 0}, {270, 0, 0}},
      {"straight down", {0, -4, 0}, {90, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Transform& t = Make("Eye");
    // Starts turned about all three axes; a roll of 5 left over after LookAt would tilt the right
    // axis.
    t.SetEulerAngles({10.0f, 77.0f, 5.0f});
    // The eye sits at the origin, so the target's position is also the direction to it.
    t.LookAt(c.target);
    EXPECT_TRUE(Near(t.Forward(), glm::normalize(c.target)));
    EXPECT_TRUE(AnglesNear(t.EulerAngles(), c.euler));
    // Upright: the right axis stays level.
    EXPECT_NEAR(t.Right().y, 0.0f, kTolerance);
  }
}

TEST_F(TransformTest, LookAtWorksInWorldSpaceUnderAParentAndIgnoresItsOwnPosition) {
  Transform& parent = MakeParent();
  Transform& eye = Make("Eye", &parent);
  // Puts the eye at the world origin although its parent is elsewhere, so the expected direction
  // is simply (0, 10, 10) made unit length.
  eye.SetPosition({0.0f, 0.0f, 0.0f});
  Transform& target = Make("Target");
  target.SetPosition({0.0f, 10.0f, 10.0f});

  eye.LookAt(target);
  EXPECT_TRUE(Near(eye.Forward(), glm::normalize(glm::vec3(0.0f, 1.0f, 1.0f))));
  // Looking up by 45 degrees is a pitch of -45, which reads 315.
  EXPECT_TRUE(AnglesNear(eye.EulerAngles(), {315.0f, 0.0f, 0.0f}));

  const glm::quat before = eye.Rotation();
  // A target at the eye's own position gives no direction, so the rotation has to stay as it was.
  eye.LookAt(eye.Position());
  EXPECT_TRUE(SameRotation(eye.Rotation(), before));
}

TEST_F(TransformTest, RotateTurnsAboutOwnAxesOrTheWorlds) {
  Transform& parent = MakeParent();  // yawed 90: world axes differ from the parent's
  Transform& self = Make("Self", &parent);
  Transform& world = Make("World", &parent);
  // Sets world angles, so both objects start with the same facing whatever the parent's turn.
  for (Transform* t : {&self, &world}) t->SetEulerAngles({0.0f, 90.0f, 0.0f});

  // Pitch about its own right axis stays a pitch; about world x, which is the
  // object's forward after a 90 degree yaw, it becomes a roll.
  self.Rotate({30.0f, 0.0f, 0.0f}, Space::Self);
  world.Rotate({30.0f, 0.0f, 0.0f}, Space::World);
  EXPECT_TRUE(AnglesNear(self.EulerAngles(), {30.0f, 90.0f, 0.0f}));
  EXPECT_TRUE(AnglesNear(world.EulerAngles(), {0.0f, 90.0f, 30.0f}));

  // A quarter roll carries the right axis to where up was, (0.5, cos 30, 0), and leaves forward
  // alone.
  self.Rotate({0.0f, 0.0f, 1.0f}, 90.0f, Space::Self);  // roll about its own forward
  EXPECT_TRUE(Near(self.Forward(), {std::cos(glm::radians(30.0f)), -0.5f, 0.0f}));
  EXPECT_TRUE(Near(self.Right(), {0.5f, std::cos(glm::radians(30.0f)), 0.0f}));

  // Back to no rotation in the world, which under the turned parent is not a local rotation of
  // zero.
  world.SetEulerAngles({});
  world.Rotate({0.0f, 1.0f, 0.0f}, -90.0f, Space::World);
  EXPECT_TRUE(AnglesNear(world.EulerAngles(), {0.0f, 270.0f, 0.0f}));
}

TEST_F(TransformTest, RotateAroundCarriesPositionAndTurnsTheObject) {
  Transform& t = Make("Orbiter");
  t.SetPosition({3.0f, 1.0f, 2.0f});
  // The offset from the pivot is (1, 1, 0). Turning it 90 degrees about y gives (0, 1, -1), and
  // adding the pivot gives (2, 1, 1).
  t.RotateAround({2.0f, 0.0f, 2.0f}, {0.0f, 1.0f, 0.0f}, 90.0f);
  EXPECT_TRUE(Near(t.Position(), {2.0f, 1.0f, 1.0f}));
  EXPECT_TRUE(AnglesNear(t.EulerAngles(), {0.0f, 90.0f, 0.0f}));
}

TEST_F(TransformTest, TranslateMovesAlongOwnAxesOrTheWorldsInWorldUnits) {
  Transform& parent = MakeParent();
  Transform& t = Make("Mover", &parent);
  t.SetPosition({0.0f, 0.0f, 0.0f});
  t.SetEulerAngles({0.0f, 90.0f, 0.0f});

  // Own forward points along world x after the yaw. The step is 1 and not 2, because the parent's
  // scale must not stretch it.
  t.Translate({0.0f, 0.0f, 1.0f}, Space::Self);
  EXPECT_TRUE(Near(t.Position(), {1.0f, 0.0f, 0.0f}));
  t.Translate({0.0f, 0.0f, 1.0f}, Space::World);
  EXPECT_TRUE(Near(t.Position(), {1.0f, 0.0f, 1.0f}));
}

// ---------------------------------------------------------------------------
// Hierarchy

TEST_F(TransformTest, ReparentingKeepsWorldPlacementOrLocalValues) {
  struct Case {
    bool keepWorld;
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 scale;
  };
  // As a local position under the parent, (5, 0, 0) lands at (1, 2, 3 - 10), which is (1, 2, -7).
  const glm::vec3 startPosition{5.0f, 0.0f, 0.0f};
  const glm::vec3 startEuler{0.0f, 10.0f, 0.0f};
  // Without keepWorld the local (5, 0, 0), yaw 10, scale 1 are read under the parent.
  const std::vector<Case> cases = {
      {true, startPosition, startEuler, glm::vec3(1.0f)},
      {false, {1.0f, 2.0f, -7.0f}, {0.0f, 100.0f, 0.0f}, glm::vec3(2.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keepWorld ? "keepWorld" : "keep local");
    Transform& parent = MakeParent();
    Transform& child = Make("Child");
    child.SetPosition(startPosition);
    child.SetEulerAngles(startEuler);

    child.SetParent(&parent, c.keepWorld);
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_TRUE(Near(child.Position(), c.position));
    EXPECT_TRUE(AnglesNear(child.EulerAngles(), c.euler));
    EXPECT_TRUE(Near(child.LossyScale(), c.scale));

    // And back to a root, again keeping or not keeping.
    const glm::vec3 local = child.LocalPosition();
    const glm::vec3 world = child.Position();
    child.SetParent(nullptr, c.keepWorld);
    EXPECT_EQ(child.GetParent(), nullptr);
    // Without keepWorld the local position is kept and, with no parent left, becomes the world
    // position again.
    EXPECT_TRUE(Near(child.Position(), c.keepWorld ? world : local));
  }
}

TEST_F(TransformTest, ReparentingMovesTheObjectBetweenParentsAndRoots) {
  Transform& first = Make("First");
  Transform& second = Make("Second");
  Transform& child = Make("Child", &first);
  const Scene& scene = child.GetGameObject().GetScene();
  // First and Second; the child is not a root while it has a parent.
  ASSERT_EQ(scene.Roots().size(), 2u);

  child.SetParent(&second);
  EXPECT_EQ(first.ChildCount(), 0);
  EXPECT_EQ(ChildNames(second), std::vector<std::string>{"Child"});

  child.SetParent(nullptr);
  EXPECT_EQ(second.ChildCount(), 0);
  ASSERT_EQ(scene.Roots().size(), 3u);
  // An object that loses its parent joins the end of the roots, so its sibling index is 2.
  EXPECT_EQ(scene.Roots().back(), &child.GetGameObject());
  EXPECT_EQ(child.SiblingIndex(), 2);

  child.SetParent(&first);
  // Taking a parent again must also remove it from the roots, or it would be listed twice.
  EXPECT_EQ(scene.Roots().size(), 2u);
  EXPECT_TRUE(child.IsChildOf(first));
  EXPECT_FALSE(child.IsChildOf(second));
}

TEST_F(TransformTest, EveryChangeOfLocalValuesOrParentGrowsItsChangeCountAndTheWorlds) {
  Transform& other = Make("Other");
  Transform& moved = Make("Moved");
  // The changes run in this order on one object, so each starts from what the one before it left.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"SetLocalPosition", [&] { moved.SetLocalPosition({1, 0, 0}); }},
      {"SetLocalRotation", [&] { moved.SetLocalRotation(glm::quat(glm::vec3(0, 1, 0))); }},
      {"SetLocalEulerAngles", [&] { moved.SetLocalEulerAngles({0, 20, 0}); }},
      {"SetLocalScale", [&] { moved.SetLocalScale({2, 2, 2}); }},
      {"SetPosition", [&] { moved.SetPosition({0, 3, 0}); }},
      {"SetEulerAngles", [&] { moved.SetEulerAngles({10, 0, 0}); }},
      {"Translate", [&] { moved.Translate({0, 0, 1}); }},
      {"Rotate", [&] { moved.Rotate({0, 5, 0}); }},
      {"LookAt", [&] { moved.LookAt(glm::vec3(9, 9, 9)); }},
      {"SetParent", [&] { moved.SetParent(&other, false); }},
      {"SetParent(null)", [&] { moved.SetParent(nullptr); }},
  };
  for (const auto& [name, change] : changes) {
    const std::uint32_t before = moved.ChangeCount();
    const std::uint64_t worldBefore = world_.PlacementChanges();
    change();
    // Only growth is required, so a call may count more than one change.
    EXPECT_GT(moved.ChangeCount(), before) << name;
    EXPECT_GT(world_.PlacementChanges(), worldBefore) << name;
  }
  // Taken after the last change, as the base for the operations that must not count.
  const std::uint32_t settled = moved.ChangeCount();
  const std::uint64_t worldSettled = world_.PlacementChanges();
  (void)moved.Position();
  (void)moved.LocalToWorldMatrix();
  moved.SetSiblingIndex(0);
  EXPECT_EQ(moved.ChangeCount(), settled) << "reading, or a new place among siblings, changes nothing";
  EXPECT_EQ(world_.PlacementChanges(), worldSettled);
}

TEST_F(TransformTest, ChildrenKeepAnOrderThatCanBeChanged) {
  Transform& parent = Make("Parent");
  for (const char* name : {"A", "B", "C"}) Make(name, &parent);
  EXPECT_EQ(parent.ChildCount(), 3);
  EXPECT_EQ(parent.GetChild(1).GetGameObject().Name(), "B");

  // The references stay with their objects while the indices change below.
  Transform& a = parent.GetChild(0);
  Transform& b = parent.GetChild(1);
  Transform& c = parent.GetChild(2);
  // The others move up by one and keep their own order.
  c.SetSiblingIndex(0);
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"C", "A", "B"}));
  a.SetAsLastSibling();
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"C", "B", "A"}));
  b.SetAsFirstSibling();
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(a.SiblingIndex(), 2);
  EXPECT_EQ(&parent.GetChild(2), &a);

  // Out-of-range indices go to the nearest end.
  b.SetSiblingIndex(99);
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"C", "A", "B"}));
  b.SetSiblingIndex(-3);
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"B", "C", "A"}));
  // The index is the place wanted in the final list: out of B, C, A, moving C to 2 gives B, A, C.
  c.SetSiblingIndex(2);
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"B", "A", "C"}));
}

TEST_F(TransformTest, RootsAreSiblingsInTheirScene) {
  Transform& first = Make("First");
  Transform& second = Make("Second");
  const auto& roots = first.GetGameObject().GetScene().Roots();
  // The expected indices are worked out from this count, so the test does not depend on how many
  // roots the scene has.
  const std::size_t before = roots.size();
  EXPECT_EQ(second.SiblingIndex(), static_cast<int>(before) - 1);
  second.SetAsFirstSibling();
  EXPECT_EQ(roots.front(), &second.GetGameObject());
  EXPECT_EQ(second.SiblingIndex(), 0);
  second.SetAsLastSibling();
  EXPECT_EQ(roots.back(), &second.GetGameObject());
  // With Second moved back to the end, First stands just before it.
  EXPECT_EQ(first.SiblingIndex(), static_cast<int>(before) - 2);
}

TEST_F(TransformTest, FindFollowsARelativePathOfChildNamesAndPathNamesTheChain) {
  Transform& rifle = Make("Rifle");
  Transform& scope = Make("Scope", &rifle);
  Transform& lens = Make("Lens", &scope);
  Make("Lens", &rifle);  // same name, other branch
  // Makes the path below run through an inactive object.
  scope.GetGameObject().SetActive(false);

  EXPECT_EQ(rifle.Find("Scope"), &scope);
  EXPECT_EQ(rifle.Find("Scope/Lens"), &lens);  // inactive ones included
  EXPECT_EQ(scope.Find("Lens"), &lens);
  // Finds the other Lens, directly under the rifle; a search at any depth could return the one in
  // the scope.
  EXPECT_NE(rifle.Find("Lens"), &lens);        // a direct child only
  EXPECT_EQ(rifle.Find("Scope/Nope"), nullptr);
  EXPECT_EQ(rifle.Find("Nope/Lens"), nullptr);
  // The search goes down only, so a child does not find its parent.
  EXPECT_EQ(lens.Find("Scope"), nullptr);

  // The path runs from the root down and includes the object's own name.
  EXPECT_EQ(lens.Path(), "Rifle/Scope/Lens");
  EXPECT_EQ(rifle.Path(), "Rifle");
  EXPECT_EQ(&lens.Root(), &rifle);
}

TEST(TransformDeathTest, HierarchyMistakesAssert) {
#ifdef NDEBUG
  // With NDEBUG defined, assert does nothing, so there would be no death to expect.
  GTEST_SKIP() << "assertions are compiled out of this build";
#else
  Log log(Log::Options{.toStandardError = false, .capture = true});
  World world(log);
  Transform& parent = world.CreateObject("Parent").GetTransform();
  Transform& child = world.CreateObject("Child", &parent).GetTransform();
  // The statement runs in a child process, which has to die with this text in its error output.
  // The objects in this process stay as they are, so the next checks can use them.
  EXPECT_DEATH(parent.SetParent(&child), "own descendant");
  // An object counts as its own descendant here, since being its own parent would close a loop
  // too.
  EXPECT_DEATH(parent.SetParent(&parent), "own descendant");
  // The parent has one child, so index 1 is the first one past the end.
  EXPECT_DEATH(static_cast<void>(parent.GetChild(1)), "no child at that index");
#endif
}

}  // namespace
}  // namespace platform
