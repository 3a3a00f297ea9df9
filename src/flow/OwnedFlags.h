#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class KeyValueStore;
class Log;
}  // namespace platform

// A shop's owned items as the store keeps them: one decimal flag per item
// (1 owned, 0 not), in item order, joined by ":" with none at either end, such
// as "1:0:0:0".
//
// A stored text may hold fewer flags than the shop has items (the first weapon
// list was shorter than today's); the slots it does not cover keep the value
// they had before reading. A text the game never writes, with a piece that is
// not a whole number or more flags than there are slots, must not cost the
// player the shop: the bad pieces keep their slots' values, the extra ones are
// dropped, and the log says so.
class OwnedFlags {
 public:
  // Reads the entry at `key` into `slots`; writes `initial` there first when
  // the entry is missing.
  static void Read(platform::KeyValueStore& store, platform::Log& log, std::string_view key, std::string_view initial,
                   std::vector<int>& slots);
  // The text of `flags`' first `count` flags.
  [[nodiscard]] static std::string Text(const std::vector<int>& flags, int count);
  // Writes the text of the first `count` flags under `key`.
  static void Write(platform::KeyValueStore& store, std::string_view key, const std::vector<int>& flags, int count);
};
