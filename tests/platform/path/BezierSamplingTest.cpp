// Bezier chains sampled into vertex paths: lengths against the curve's own,
// vertex spacing, and the closing segment of a closed chain.

#include "platform/path/BezierSampling.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

namespace platform {
namespace {

// How far a circle's quarter controls sit from their anchors, per unit of radius.
constexpr float kCircleHandle = 0.5522847f;

glm::dvec3 Derivative(const glm::dvec3* s, double u) {
  const double v = 1.0 - u;
  return 3.0 * v * v * (s[1] - s[0]) + 6.0 * v * u * (s[2] - s[1]) + 3.0 * u * u * (s[3] - s[2]);
}

// The arc length of a chain, by Simpson's rule on the speed of each segment.
double IntegratedLength(const std::vector<glm::vec3>& points) {
  constexpr int kIntervals = 4000;
  double length = 0.0;
  for (std::size_t i = 0; i + 3 < points.size(); i += 3) {
    const glm::dvec3 s[4] = {points[i], points[i + 1], points[i + 2], points[i + 3]};
    double sum = 0.0;
    for (int k = 0; k <= kIntervals; ++k) {
      const double weight = (k == 0 || k == kIntervals) ? 1.0 : (k % 2 == 1 ? 4.0 : 2.0);
      sum += weight * glm::length(Derivative(s, static_cast<double>(k) / kIntervals));
    }
    length += sum / (3.0 * kIntervals);
  }
  return length;
}

// A circle of radius r round the origin in the ground plane, as four quarters
// starting at +x; `quarters` of them are written out.
std::vector<glm::vec3> CircleChain(float r, int quarters) {
  const float h = kCircleHandle * r;
  const std::vector<glm::vec3> all = {{r, 0, 0},  {r, 0, h},  {h, 0, r},  {0, 0, r},  {-h, 0, r},
                                      {-r, 0, h}, {-r, 0, 0}, {-r, 0, -h}, {-h, 0, -r}, {0, 0, -r},
                                      {h, 0, -r}, {r, 0, -h}, {r, 0, 0}};
  return {all.begin(), all.begin() + 3 * quarters + 1};
}

void ExpectWithinTenthOfAPercent(double sampled, double expected) {
  EXPECT_NEAR(sampled, expected, 1e-3 * expected) << "sampled " << sampled << ", expected " << expected;
}

TEST(BezierSamplingTest, AStraightSegmentIsExactlyAsLongAsItsAnchorsAreApart) {
  const VertexPath path = SampleBezier({{{1, 2, 3}, {1, 2, 4}, {1, 2, 9}, {1, 2, 13}}}, false, 0.25f);
  EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
  EXPECT_EQ(path.Vertices().front(), glm::vec3(1, 2, 3));
  EXPECT_EQ(path.Vertices().back(), glm::vec3(1, 2, 13));
}

TEST(BezierSamplingTest, CurvedChainsMeasureWithinATenthOfAPercentOfTheirArcLength) {
  const std::vector<std::vector<glm::vec3>> chains = {
      {{0, 0, 0}, {0, 0, 6}, {8, 3, 6}, {8, 0, 0}},
      {{0, 0, 0}, {10, 0, 0}, {-10, 0, 1}, {0, 0, 1}},  // a tight hairpin
      {{0, 0, 0}, {0, 0, 20}, {20, 0, 20}, {20, 0, 40}, {20, 0, 60}, {-5, 4, 45}, {0, 0, 80}},
  };
  for (const float spacing : {0.05f, 0.1f, 1.0f}) {
    for (const std::vector<glm::vec3>& chain : chains) {
      SCOPED_TRACE(testing::Message() << "spacing " << spacing << ", " << chain.size() << " points");
      ExpectWithinTenthOfAPercent(SampleBezier({chain}, false, spacing).Length(), IntegratedLength(chain));
    }
  }
}

TEST(BezierSamplingTest, VerticesAreNoFurtherApartThanTheSpacing) {
  const VertexPath path = SampleBezier({{{0, 0, 0}, {0, 0, 30}, {30, 0, 30}, {30, 0, 0}}}, false, 0.5f);
  const std::vector<float>& distances = path.Distances();
  for (std::size_t i = 1; i < distances.size(); ++i) ASSERT_LE(distances[i] - distances[i - 1], 0.5f + 1e-4f) << i;
  EXPECT_GT(distances.size(), static_cast<std::size_t>(path.Length() / 0.5f));
}

TEST(BezierSamplingTest, AClosedChainAddsASmoothClosingSegment) {
  // Three quarters of a circle; the closing segment's mirrored controls are the fourth quarter's.
  const VertexPath open = SampleBezier({CircleChain(5.0f, 3)}, false, 0.1f);
  const VertexPath closed = SampleBezier({CircleChain(5.0f, 3)}, true, 0.1f);
  EXPECT_TRUE(closed.IsClosed());
  ExpectWithinTenthOfAPercent(closed.Length(), 2.0 * glm::pi<double>() * 5.0);
  ExpectWithinTenthOfAPercent(closed.Length() - open.Length(), IntegratedLength(CircleChain(5.0f, 4)) / 4.0);
  for (const glm::vec3& vertex : closed.Vertices()) ASSERT_NEAR(glm::length(vertex), 5.0f, 0.01f);
  EXPECT_EQ(closed.Vertices().back(), closed.Vertices().front());
}

TEST(BezierSamplingTest, AChainEndingOnItsStartGetsNoClosingSegment) {
  const VertexPath path = SampleBezier({CircleChain(2.0f, 4)}, true, 0.1f);
  ExpectWithinTenthOfAPercent(path.Length(), 2.0 * glm::pi<double>() * 2.0);
}

TEST(BezierSamplingTest, PointsThatDoNotFitTheLayoutGiveNoVertex) {
  EXPECT_TRUE(SampleBezier({{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}}, false, 0.1f).Vertices().empty());
  EXPECT_TRUE(SampleBezier({{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}}}, true, 0.1f).Vertices().empty());
}

}  // namespace
}  // namespace platform
