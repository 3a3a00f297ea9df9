#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The values a number field may hold: a lower and an upper bound, each
// inclusive or not and each optional, and for a float whether it must be
// whole (a count kept in a float). A range that limits nothing admits every
// number.
class NumberRange {
 public:
  NumberRange& AtLeast(double minimum) noexcept;
  NumberRange& Above(double minimum) noexcept;
  NumberRange& AtMost(double maximum) noexcept;
  NumberRange& Below(double maximum) noexcept;
  NumberRange& Whole() noexcept;

  [[nodiscard]] bool LimitsAnything() const noexcept;
  [[nodiscard]] bool Admits(double number) const noexcept;
  // What a file must give, for messages: `kind` ("an integer", "a number")
  // narrowed by the range, with the unit after its bounds: "an integer from 0
  // to 5", "a whole number at most 5", "a number more than 0 s".
  [[nodiscard]] std::string Describe(std::string_view kind, std::string_view unit) const;

 private:
  struct Bound {
    double value;
    bool inclusive;
  };

  std::optional<Bound> minimum_;
  std::optional<Bound> maximum_;
  bool whole_ = false;
};

}  // namespace platform
