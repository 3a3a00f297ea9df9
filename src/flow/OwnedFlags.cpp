/*
 * Converts between a shop's list of flags and its text in the store. Read overwrites only the
 * slots it can parse, so callers put the defaults in slots beforehand; Write saves what Text
 * builds.
 */
#include "flow/OwnedFlags.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "platform/core/NumberText.h"
#include "platform/log/ModuleLog.h"
#include "platform/store/KeyValueStore.h"

void OwnedFlags::Read(platform::KeyValueStore& store, platform::Log& log, std::string_view key,
                      std::string_view initial, std::vector<int>& slots) {
  if (!store.HasKey(key)) store.SetString(key, initial);
  const std::string text = store.GetString(key);

  std::size_t slot = 0;
  bool unreadable = false;
  std::size_t pieceStart = 0;
  // The test includes the end of the text, so an empty last piece, as in "1:", is still examined.
  while (pieceStart <= text.size()) {
    // With no colon left, find gives npos, which is cut to the text's size. For "1:0" the pieces
    // start at 0 and 2, and the next start, 4, ends the loop.
    const std::size_t colon = std::min(text.find(':', pieceStart), text.size());
    const std::string_view piece = std::string_view(text).substr(pieceStart, colon - pieceStart);
    if (slot >= slots.size()) {
      unreadable = true;
      break;
    }
    if (const std::optional<int> flag = platform::ParseWhole<int>(piece)) {
      slots[slot] = *flag;
    } else {
      unreadable = true;
    }
    // A bad piece still uses up its slot, so later flags stay with their own items.
    ++slot;
    pieceStart = colon + 1;
  }
  if (unreadable) {
    platform::ModuleLog(log, "store")
        .Warn("\"{}\" holds \"{}\", expected at most {} whole numbers joined by \":\"; the unreadable flags keep "
              "their defaults",
              key, text, slots.size());
  }
}

std::string OwnedFlags::Text(const std::vector<int>& flags, int count) {
  std::string text;
  for (int item = 0; item < count; ++item) {
    if (item > 0) text += ':';
    text += std::to_string(flags.at(static_cast<std::size_t>(item)));
  }
  return text;
}

void OwnedFlags::Write(platform::KeyValueStore& store, std::string_view key, const std::vector<int>& flags, int count) {
  store.SetString(key, Text(flags, count));
}
