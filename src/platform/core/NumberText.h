#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// The number that is the whole text, in the C locale: "12abc", " 12" and ""
// are refused, as is a number out of the type's range.
template <class Number>
[[nodiscard]] std::optional<Number> ParseWhole(std::string_view text) noexcept {
  Number number{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

// The shortest text that reads back as the same float: 0.1f is "0.1", not the
// "0.10000000149011612" of the double it widens to.
[[nodiscard]] std::string ShortestText(float value);

}  // namespace platform
