#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {
class Transform;
}

// A place in a scene's tree that the game finds by child index rather than by
// name ("the shop button's icon is child 1 / 0 / 0 of the button group"),
// written once with what is found there, so that a scene laid out otherwise
// is reported, not walked off the end of.
class ChildPath {
 public:
  static constexpr std::size_t kMostSteps = 4;

  constexpr ChildPath(std::string_view what, std::initializer_list<int> steps) : what_(what) {
    for (const int step : steps) steps_[count_++] = step;
  }

  // The descendant of `from` at this path; null when the tree is laid out otherwise.
  [[nodiscard]] platform::Transform* Walk(const platform::Transform& from) const noexcept;
  // The same; when it is missing, the log gets its Missing line.
  [[nodiscard]] platform::Transform* Find(const platform::Transform& from) const;
  // What is wrong when `from` lacks this path: the scene file, the object
  // walked from and what was looked for.
  [[nodiscard]] std::string Missing(const platform::Transform& from) const;

  [[nodiscard]] constexpr int Step(std::size_t index) const noexcept { return steps_[index]; }
  [[nodiscard]] constexpr std::size_t Steps() const noexcept { return count_; }
  [[nodiscard]] constexpr std::string_view What() const noexcept { return what_; }
  // "1/0/0".
  [[nodiscard]] std::string Text() const;

 private:
  std::string_view what_;
  std::array<int, kMostSteps> steps_{};
  std::size_t count_ = 0;
};
