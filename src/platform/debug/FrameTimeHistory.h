#pragma once

#include <array>
#include <cstddef>

namespace platform {

// The real length of the latest frames, in milliseconds, for the inspector's
// graph: a fixed ring, so watching a long session costs nothing more than a
// short one, and a stutter stays in view for a few seconds at 60 frames a
// second before it scrolls out.
class FrameTimeHistory {
 public:
  static constexpr std::size_t kCapacity = 240;

  // Adds a frame of `seconds` of real time, dropping the oldest once full.
  void Add(float seconds) noexcept;

  [[nodiscard]] std::size_t Size() const noexcept { return size_; }
  // The frame `age` frames before the latest (0: the latest; below Size()), in milliseconds.
  [[nodiscard]] float Back(std::size_t age) const noexcept;
  // The kept frames, oldest first, as a ring: the oldest sits at Offset(),
  // and the graph reads on from there, round the end.
  [[nodiscard]] const float* Data() const noexcept { return milliseconds_.data(); }
  [[nodiscard]] std::size_t Offset() const noexcept { return size_ < kCapacity ? 0 : next_; }
  // 0 while empty.
  [[nodiscard]] float Longest() const noexcept;
  [[nodiscard]] float Average() const noexcept;

 private:
  std::array<float, kCapacity> milliseconds_{};
  std::size_t next_ = 0;
  std::size_t size_ = 0;
};

}  // namespace platform
