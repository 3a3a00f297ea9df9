#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/core/Handle.h"

namespace platform {

class GameObject;

// The optional argument of an operation called by name (a button's click, an
// animation event, a delayed call). An object argument lets a button hand its
// own image, or any other scene object, to the operation it calls.
using Argument = std::variant<std::monostate, bool, int, float, std::string, Handle<GameObject>>;

// "nothing", "a boolean", "an integer", "a number", "a string" or "an object".
[[nodiscard]] std::string_view ArgumentKindName(const Argument& argument) noexcept;

}  // namespace platform
