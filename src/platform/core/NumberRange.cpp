/*
 * Collects the limits of a number field, tests numbers against them and words them for messages.
 * The setters return the range itself, so limits can be chained in one expression. Admits and
 * Describe both read the same optional bounds and whole flag, which keeps the wording in step with
 * the test.
 */
#include "platform/core/NumberRange.h"

#include <array>
#include <charconv>
#include <cmath>

namespace platform {
namespace {

// The shortest text that reads back as the bound: 5 is "5", 0.01 is "0.01".
std::string BoundText(double value) {
  // The shortest form of a double takes at most 24 characters, so the buffer always suffices.
  std::array<char, 32> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), written.ptr);
}

}  // namespace

NumberRange& NumberRange::AtLeast(double minimum) noexcept {
  minimum_ = Bound{minimum, true};
  return *this;
}

NumberRange& NumberRange::Above(double minimum) noexcept {
  // Replaces any earlier lower bound, inclusive or not; the last call wins.
  minimum_ = Bound{minimum, false};
  return *this;
}

NumberRange& NumberRange::AtMost(double maximum) noexcept {
  maximum_ = Bound{maximum, true};
  return *this;
}

NumberRange& NumberRange::Below(double maximum) noexcept {
  maximum_ = Bound{maximum, false};
  return *this;
}

NumberRange& NumberRange::Whole() noexcept {
  whole_ = true;
  return *this;
}

bool NumberRange::LimitsAnything() const noexcept { return minimum_ || maximum_ || whole_; }

bool NumberRange::Admits(double number) const noexcept {
  if (minimum_ && (minimum_->inclusive ? number < minimum_->value : number <= minimum_->value)) return false;
  if (maximum_ && (maximum_->inclusive ? number > maximum_->value : number >= maximum_->value)) return false;
  return !whole_ || std::floor(number) == number;
}

std::string NumberRange::Describe(std::string_view kind, std::string_view unit) const {
  std::string text = whole_ ? "a whole number" : std::string(kind);
  // The unit belongs to the bounds, so without any it is left out.
  if (!minimum_ && !maximum_) return text;
  // "From ... to" reads as including both ends, so it is kept for two inclusive bounds. Above(0)
  // with AtMost(5), kind "a number" and unit "s" gives "a number more than 0 and at most 5 s".
  if (minimum_ && maximum_ && minimum_->inclusive && maximum_->inclusive) {
    text += " from " + BoundText(minimum_->value) + " to " + BoundText(maximum_->value);
  } else {
    if (minimum_) text += (minimum_->inclusive ? " at least " : " more than ") + BoundText(minimum_->value);
    if (minimum_ && maximum_) text += " and";
    if (maximum_) text += (maximum_->inclusive ? " at most " : " less than ") + BoundText(maximum_->value);
  }
  if (!unit.empty()) text += " " + std::string(unit);
  return text;
}

}  // namespace platform
