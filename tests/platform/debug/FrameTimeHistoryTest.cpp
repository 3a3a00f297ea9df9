// The ring of frame times under the inspector's graph: what it holds before
// and after it fills, and the numbers the graph's caption shows.

#include "platform/debug/FrameTimeHistory.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(FrameTimeHistoryTest, EmptyItHoldsNothingAndReadsZero) {
  const FrameTimeHistory history;
  EXPECT_EQ(history.Size(), 0u);
  EXPECT_EQ(history.Offset(), 0u);
  EXPECT_EQ(history.Longest(), 0.0f);
  EXPECT_EQ(history.Average(), 0.0f);
}

TEST(FrameTimeHistoryTest, BeforeItFillsTheFramesReadInOrderFromTheStart) {
  FrameTimeHistory history;
  for (const float seconds : {0.010f, 0.030f, 0.020f}) history.Add(seconds);
  EXPECT_EQ(history.Size(), 3u);
  EXPECT_EQ(history.Offset(), 0u);
  EXPECT_FLOAT_EQ(history.Data()[0], 10.0f);
  EXPECT_FLOAT_EQ(history.Back(0), 20.0f);
  EXPECT_FLOAT_EQ(history.Back(2), 10.0f);
  EXPECT_FLOAT_EQ(history.Longest(), 30.0f);
  EXPECT_FLOAT_EQ(history.Average(), 20.0f);
}

TEST(FrameTimeHistoryTest, OnceFullTheOldestGoesAndTheRingStartsAtTheOldestKept) {
  FrameTimeHistory history;
  // A stutter first, then steady frames: the stutter scrolls out.
  history.Add(0.5f);
  for (std::size_t i = 0; i < FrameTimeHistory::kCapacity + 2; ++i) history.Add(0.001f * static_cast<float>(i + 1));
  EXPECT_EQ(history.Size(), FrameTimeHistory::kCapacity);
  const std::size_t oldest = history.Offset();
  EXPECT_EQ(oldest, 3u);
  EXPECT_FLOAT_EQ(history.Data()[oldest], 3.0f);
  EXPECT_FLOAT_EQ(history.Back(0), static_cast<float>(FrameTimeHistory::kCapacity + 2));
  EXPECT_FLOAT_EQ(history.Back(FrameTimeHistory::kCapacity - 1), 3.0f);
  EXPECT_FLOAT_EQ(history.Longest(), static_cast<float>(FrameTimeHistory::kCapacity + 2));
  EXPECT_NEAR(history.Average(), (3.0f + static_cast<float>(FrameTimeHistory::kCapacity + 2)) / 2.0f, 1e-3f);
}

}  // namespace
}  // namespace platform
