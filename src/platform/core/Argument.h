#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace platform {

// The optional argument of an operation called by name (a button's click, an
// animation event, a delayed call).
using Argument = std::variant<std::monostate, bool, int, float, std::string>;

// "nothing", "a boolean", "an integer", "a number" or "a string".
[[nodiscard]] std::string_view ArgumentKindName(const Argument& argument) noexcept;

}  // namespace platform
