#pragma once

#include <optional>
#include <string_view>

namespace platform {

// The keys the game reacts to. Back is the phone's back key; desktops map it to
// Escape as well.
enum class Key { Escape, Q, F1, Back };

[[nodiscard]] std::string_view KeyName(Key key) noexcept;
[[nodiscard]] std::optional<Key> KeyFromName(std::string_view name) noexcept;

}  // namespace platform
