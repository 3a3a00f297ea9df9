// Sampled paths: places at a fraction or distance, the three end modes, the
// direction of travel and the nearest place to a point.

#include "platform/path/VertexPath.h"

#include <cmath>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/NoReferences.h"

namespace platform {
namespace {

// The axis a path's rotation turns into the direction of travel; the tests multiply by it to read
// that direction back.
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Ten units along x, then ten along z: an L of length 20 with a vertex every 5 units.
VertexPath Corner() { return VertexPath({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 0, 5}, {10, 0, 10}}, false); }

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
  EXPECT_LT(glm::distance(actual, expected), 1e-4f)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// A fraction to ask for and the fraction within 0 to 1 that each end mode should make of it.
struct EndCase {
  float t;
  float loop;
  float reverse;
  float stop;
};

// Loop drops whole rounds, so 1.25 becomes 0.25 and -0.25 becomes 0.75. Reverse repeats every 2
// and runs backwards in the second half, so 1.25 becomes 0.75 and 2.5 becomes 0.5. Stop clamps to
// 0 or 1.
TEST(VertexPathTest, EndModesWrapBounceOrClampFractionsOutsideTheEnds) {
  // The whole numbers are the edge cases: Loop keeps 1 as the end of the path but takes 2 and 3 to
  // its start, while Reverse is at the start at 2 and at the end at 3.
  const EndCase cases[] = {
      {-0.25f, 0.75f, 0.25f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f},    {0.5f, 0.5f, 0.5f, 0.5f},
      {1.0f, 1.0f, 1.0f, 1.0f},     {1.25f, 0.25f, 0.75f, 1.0f}, {2.0f, 0.0f, 0.0f, 1.0f},
      {2.5f, 0.5f, 0.5f, 1.0f},     {3.0f, 0.0f, 1.0f, 1.0f},    {-1.5f, 0.5f, 0.5f, 0.0f},
  };
  const VertexPath path = Corner();
  for (const EndCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "t = " << c.t);
    EXPECT_NEAR(VertexPath::FractionWithin(c.t, EndOfPathInstruction::Loop), c.loop, 1e-6f);
    EXPECT_NEAR(VertexPath::FractionWithin(c.t, EndOfPathInstruction::Reverse), c.reverse, 1e-6f);
    EXPECT_NEAR(VertexPath::FractionWithin(c.t, EndOfPathInstruction::Stop), c.stop, 1e-6f);
    // The expected place is asked for with Stop, which leaves a fraction already within 0 to 1 as
    // it is.
    ExpectNear(path.PointAtTime(c.t, EndOfPathInstruction::Reverse), path.PointAtTime(c.reverse, EndOfPathInstruction::Stop),
               "reverse place");
    // Distances wrap as fractions do: 1.25 of the 20 units is 25, which loops round to 5, the
    // place at 0.25.
    ExpectNear(path.PointAtDistance(c.t * path.Length(), EndOfPathInstruction::Loop),
               path.PointAtTime(c.loop, EndOfPathInstruction::Stop), "loop place by distance");
  }
}

TEST(VertexPathTest, EndModesAreWrittenByName) {
  NoReferences references;
  const std::pair<const char*, EndOfPathInstruction> names[] = {
      {"loop", EndOfPathInstruction::Loop}, {"reverse", EndOfPathInstruction::Reverse}, {"stop", EndOfPathInstruction::Stop}};
  // Each mode is checked both ways, so that a saved name loads as the mode it came from.
  for (const auto& [name, mode] : names) {
    EndOfPathInstruction loaded = EndOfPathInstruction::Loop;
    FieldCodec<EndOfPathInstruction>::Load(loaded, name, references);
    EXPECT_EQ(loaded, mode) << name;
    EXPECT_EQ(FieldCodec<EndOfPathInstruction>::Save(mode), name);
  }
}

TEST(VertexPathTest, PlacesLieAlongThePiecesByDistance) {
  const VertexPath path = Corner();
  EXPECT_FLOAT_EQ(path.Length(), 20.0f);
  // Each entry is the length travelled from the start to that vertex, the last one being the whole
  // length.
  EXPECT_EQ(path.Distances(), (std::vector<float>{0, 5, 10, 15, 20}));
  ExpectNear(path.PointAtTime(0.25f, EndOfPathInstruction::Stop), {5, 0, 0}, "a quarter");
  ExpectNear(path.PointAtTime(0.5f, EndOfPathInstruction::Stop), {10, 0, 0}, "the corner");
  ExpectNear(path.PointAtDistance(15.0f, EndOfPathInstruction::Stop), {10, 0, 5}, "15 along");
  ExpectNear(path.PointAtDistance(25.0f, EndOfPathInstruction::Stop), {10, 0, 10}, "past the end");
}

TEST(VertexPathTest, AClosedPathRunsBackToItsStart) {
  // The start is not repeated among the vertices. The path adds the piece from (0, 0, 4) back to
  // the origin itself, which makes 12 + 4 = 16.
  const VertexPath square({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, true);
  EXPECT_TRUE(square.IsClosed());
  EXPECT_FLOAT_EQ(square.Length(), 16.0f);
  // 0.875 of 16 is 14. The closing piece begins at 12, so this is 2 units down it, from z = 4 to z
  // = 2.
  ExpectNear(square.PointAtTime(0.875f, EndOfPathInstruction::Loop), {0, 0, 2}, "on the closing piece");
  ExpectNear(square.PointAtTime(1.125f, EndOfPathInstruction::Loop), {2, 0, 0}, "round again");
  // At the seam the path turns from -z to +x, so it faces between them.
  ExpectNear(square.Tangents().front(), glm::normalize(glm::vec3(1, 0, -1)), "seam direction");
}

TEST(VertexPathTest, RotationLooksAlongThePathWithUpKeptUp) {
  const VertexPath path = Corner();
  // 0.2 is 4 units along, between the vertices at 0 and 5, which both face +x. Past 5 the facing
  // already begins to turn, since the corner vertex at 10 faces between the two legs.
  const glm::quat first = path.RotationAtTime(0.2f, EndOfPathInstruction::Stop);
  ExpectNear(first * kForward, {1, 0, 0}, "forward on the first leg");
  ExpectNear(first * kUp, kUp, "up on the first leg");
  const glm::quat second = path.RotationAtTime(0.8f, EndOfPathInstruction::Stop);
  ExpectNear(second * kForward, {0, 0, 1}, "forward on the second leg");
  ExpectNear(path.RotationAtTime(0.5f, EndOfPathInstruction::Stop) * kForward, glm::normalize(glm::vec3(1, 0, 1)),
             "halfway round the corner");
  // The rotation is the path's own, whichever way a follower in reverse mode is going.
  ExpectNear(path.RotationAtTime(1.2f, EndOfPathInstruction::Reverse) * kForward, {0, 0, 1}, "reverse leg");
}

TEST(VertexPathTest, AVerticalPathStillHasAFiniteRotation) {
  // The path runs along the up direction itself, so up cannot settle the roll: their cross product
  // is zero, and normalising it would give NaN.
  const VertexPath shaft({{0, 0, 0}, {0, 5, 0}, {0, 10, 0}}, false);
  for (const float t : {0.0f, 0.3f, 1.0f}) {
    const glm::quat rotation = shaft.RotationAtTime(t, EndOfPathInstruction::Stop);
    ASSERT_TRUE(std::isfinite(rotation.w) && std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
                std::isfinite(rotation.z))
        << "t = " << t;
    ExpectNear(rotation * kForward, kUp, "forward up the shaft");
  }
}

TEST(VertexPathTest, ClosestDistanceProjectsOntoThePieces) {
  const VertexPath path = Corner();
  struct Case {
    glm::vec3 point;
    float distance;
    const char* where;
  };
  // Each expected distance is the point's projection, held to the ends of a piece. For (12, 0,
  // 7.25) that is 7.25 up the second leg, 10 + 7.25 = 17.25. For (13, 0, -3) both legs are nearest
  // at the corner they share, 10 along.
  const Case cases[] = {
      {{3, 0, 0}, 3.0f, "on the first piece"},
      {{6.5f, 2, 0.0f}, 6.5f, "above the first piece"},
      {{4, 0, -3}, 4.0f, "beside the first piece"},
      {{12, 0, 7.25f}, 17.25f, "beside the second piece, between vertices"},
      {{-5, 1, -2}, 0.0f, "before the start"},
      {{10, 0, 30}, 20.0f, "beyond the end"},
      {{13, 0, -3}, 10.0f, "outside the corner"},
  };
  for (const Case& c : cases) EXPECT_NEAR(path.ClosestDistanceAlongPath(c.point), c.distance, 1e-4f) << c.where;
}

TEST(VertexPathTest, PathsOfOneOrNoVertexAnswerWithoutFailing) {
  // It is asked to be closed, but a single vertex has nothing to run back from, so it counts as
  // open.
  const VertexPath point({{1, 2, 3}}, true);
  EXPECT_FALSE(point.IsClosed());
  EXPECT_EQ(point.Length(), 0.0f);
  ExpectNear(point.PointAtTime(0.7f, EndOfPathInstruction::Loop), {1, 2, 3}, "one vertex");
  EXPECT_EQ(point.ClosestDistanceAlongPath({9, 9, 9}), 0.0f);
  const VertexPath none;
  ExpectNear(none.PointAtDistance(3.0f, EndOfPathInstruction::Stop), {0, 0, 0}, "no vertex");
  // With no direction to face, the answer is the identity rotation; glm's constructor takes w
  // first.
  EXPECT_EQ(none.RotationAtTime(0.5f, EndOfPathInstruction::Loop), glm::quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace platform
