#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class KeyValueStore;
class Log;
}  // namespace platform

// The player's own switches, each an int in the store under its key, which
// `--setting KEY=VALUE` may also set before the first scene. A stored value
// outside a switch's range (an older build's, or a damaged save) is read as
// the nearest one inside it, and one stored as another kind as the default,
// each with a log line, so a bad save never leaves a switch half set.
class PlayerSettings final {
 public:
  struct Setting {
    std::string_view key;
    int lowest = 0;
    int highest = 1;
    int fallback = 0;
  };

  // None for a name that is no player setting (a service setting, say).
  [[nodiscard]] static const Setting* Find(std::string_view key) noexcept;

  // The command line's text as the setting's value; none when it is not a
  // whole number in the setting's range.
  [[nodiscard]] static std::optional<int> Parse(const Setting& setting, std::string_view text);
  // What the command line expects of the setting's value, for its message.
  [[nodiscard]] static std::string Expected(const Setting& setting);

  [[nodiscard]] static int Read(const platform::KeyValueStore& store, std::string_view key, platform::Log* log);
  [[nodiscard]] static bool IsOn(const platform::KeyValueStore& store, std::string_view key, platform::Log* log) {
    return Read(store, key, log) != 0;
  }
};
