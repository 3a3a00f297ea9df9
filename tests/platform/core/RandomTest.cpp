/*
 * Checks a seeded number generator for repeatability, exact output and range. Repeatability is
 * tested by comparing whole mixed sequences, exact output against fixed values, and range by
 * drawing kDraws numbers and looking at their limits and spread. Seeds are constants throughout,
 * so a statistical check gives the same result on each run.
 */
#include "platform/core/Random.h"

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr int kDraws = 20000;

// Draws of different kinds are interleaved, so that one kind taking more or fewer generator steps
// would shift what follows: 100 rounds of 6 floats, 600 in all.
std::vector<float> MixedSequence(Random& random) {
  std::vector<float> values;
  for (int i = 0; i < 100; ++i) {
    values.push_back(static_cast<float>(random.Range(0, 10)));
    values.push_back(random.Value());
    values.push_back(random.Range(-2.0f, 3.0f));
    const glm::vec3 point = random.InsideUnitSphere();
    values.insert(values.end(), {point.x, point.y, point.z});
  }
  return values;
}

TEST(RandomTest, SameSeedGivesSameSequence) {
  Random first(7);
  Random second(7);
  Random other(8);
  const std::vector<float> sequence = MixedSequence(first);
  EXPECT_EQ(sequence, MixedSequence(second));
  EXPECT_NE(sequence, MixedSequence(other));

  // By now 600 values are drawn; seeding again must bring back the start of the sequence.
  first.Seed(7);
  EXPECT_EQ(sequence, MixedSequence(first));
}

// Recorded runs replay only if every machine maps the generator's bits to the
// same values; these were worked out independently from mt19937 seeded with 42.
TEST(RandomTest, ValuesAreFixedForASeed) {
  Random values(42);
  EXPECT_FLOAT_EQ(values.Value(), 0.37454011f);
  EXPECT_FLOAT_EQ(values.Value(), 0.79654299f);
  EXPECT_FLOAT_EQ(values.Value(), 0.95071435f);

  Random integers(42);
  std::vector<int> drawn;
  // The first mt19937 output for seed 42, 1608637542, leaves 42 modulo the span of 100, and -50 +
  // 42 is -8.
  for (int i = 0; i < 5; ++i) drawn.push_back(integers.Range(-50, 50));
  EXPECT_EQ(drawn, (std::vector<int>{-8, 17, 26, -36, -24}));
}

TEST(RandomTest, IntegerRangeCoversEveryValueAndNeverReachesMax) {
  struct Case {
    int min;
    int max;
  };
  for (const Case c : {Case{0, 7}, Case{-3, 2}, Case{10, 11}}) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
    Random random(1);
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) {
      const int value = random.Range(c.min, c.max);
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.max);
      seen.insert(value);
    }
    // A value outside the range would have ended the test above, so equal counts mean none was
    // missed.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min));
  }
}

TEST(RandomTest, IntegerRangeHandlesEmptyAndFullSpans) {
  Random random(3);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 4), 5);
  bool sawNegative = false;
  bool sawPositive = false;
  for (int i = 0; i < 1000; ++i) {
    // This span, 2^32 - 1, does not fit in an int.
    const int value = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(value, INT_MAX);
    sawNegative |= value < 0;
    sawPositive |= value > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, FloatsStayWithinTheirClosedRanges) {
  Random random(5);
  // Each starts at the opposite end, so the draws alone decide it.
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int i = 0; i < kDraws; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);

    const float ranged = random.Range(-0.1f, 0.3f);
    ASSERT_GE(ranged, -0.1f);
    ASSERT_LE(ranged, 0.3f);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, SpherePointsFillTheUnitBall) {
  Random random(9);
  float farthest = 0.0f;
  int outerShell = 0;
  for (int i = 0; i < kDraws; ++i) {
    const float length = glm::length(random.InsideUnitSphere());
    // The slack allows for rounding in the length.
    ASSERT_LE(length, 1.0f + 1e-6f);
    farthest = std::max(farthest, length);
    if (length > 0.5f) ++outerShell;
  }
  EXPECT_GT(farthest, 0.99f);
  // Uniform in volume: seven eighths of the points lie beyond half the radius.
  EXPECT_NEAR(static_cast<float>(outerShell) / kDraws, 0.875f, 0.02f);
}

}  // namespace
}  // namespace platform
