/*
 * Keeps frame times in a ring where next_ is the slot written next and, once the ring is full,
 * also the oldest frame.
 */
#include "platform/debug/FrameTimeHistory.h"

#include <algorithm>
#include <numeric>

namespace platform {

void FrameTimeHistory::Add(float seconds) noexcept {
  milliseconds_[next_] = seconds * 1000.0f;
  next_ = (next_ + 1) % kCapacity;
  size_ = std::min(size_ + 1, kCapacity);
}

float FrameTimeHistory::Back(std::size_t age) const noexcept {
  // Adding kCapacity keeps the unsigned sum from wrapping below zero: next_ 0 and age 0 give slot
  // 239.
  return milliseconds_[(next_ + kCapacity - 1 - age) % kCapacity];
}

float FrameTimeHistory::Longest() const noexcept {
  return size_ == 0 ? 0.0f : *std::max_element(milliseconds_.begin(), milliseconds_.begin() + size_);
}

float FrameTimeHistory::Average() const noexcept {
  return size_ == 0 ? 0.0f
                    : std::accumulate(milliseconds_.begin(), milliseconds_.begin() + size_, 0.0f) /
                          static_cast<float>(size_);
}

}  // namespace platform
