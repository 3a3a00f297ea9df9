/*
 * Translates keys to names and back through one shared table, so both directions agree; matching
 * is exact, including case.
 */
#include "platform/input/Key.h"

#include <array>
#include <utility>

namespace platform {
namespace {

constexpr std::array<std::pair<Key, std::string_view>, 4> kNames{{
    {Key::Escape, "Escape"},
    {Key::Q, "Q"},
    {Key::F1, "F1"},
    {Key::Back, "Back"},
}};

}  // namespace

std::string_view KeyName(Key key) noexcept {
  for (const auto& [candidate, name] : kNames) {
    if (candidate == key) return name;
  }
  // This is not a name in the table, so KeyFromName gives nullopt for it.
  return "?";
}

std::optional<Key> KeyFromName(std::string_view name) noexcept {
  for (const auto& [key, candidate] : kNames) {
    if (candidate == name) return key;
  }
  return std::nullopt;
}

}  // namespace platform
