// The shops' owned-flags text, read from whatever a save holds and written
// back.
//
// The first byte of an input chooses how many slots the shop has (0 to 16)
// and whether the entry is in the store; the rest is the stored text, or the
// initial text the reader writes when the entry is missing. The properties:
//  - the reader never changes an entry that exists, and writes the initial
//    text exactly when it does not;
//  - each slot ends up with the whole number of its piece, or keeps its value
//    when its piece is not one or there is no piece for it;
//  - the reader complains exactly when a piece is unreadable or there are more
//    pieces than slots;
//  - the text rebuilt from the slots reads back, silently, into the same slots
//    from any starting values, and rebuilds to the same text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/OwnedFlags.h"
#include "platform/core/NumberText.h"
#include "platform/log/Log.h"
#include "platform/store/MemoryStore.h"

namespace {

constexpr std::string_view kKey = "ownFuzzed";
constexpr std::size_t kMostSlots = 16;

void Require(bool holds, const char* property, std::string_view text) {
  if (holds) return;
  std::fprintf(stderr, "owned flags: %s, for the text \"%.*s\"\n", property, static_cast<int>(text.size()),
               text.data());
  std::abort();
}

// Slots with values no text of the game would give them, distinct per slot,
// so a slot the reader leaves alone is told from one it wrote.
std::vector<int> Untouched(std::size_t count, int base) {
  std::vector<int> slots(count);
  for (std::size_t slot = 0; slot < count; ++slot) slots[slot] = base - static_cast<int>(slot);
  return slots;
}

// The text split at every ":", as the format defines its pieces.
std::vector<std::string_view> Pieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0;;) {
    const std::size_t colon = text.find(':', start);
    pieces.push_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
    if (colon == std::string_view::npos) return pieces;
    start = colon + 1;
  }
}

struct Reading {
  std::vector<int> slots;
  bool complained = false;
};

Reading Read(platform::KeyValueStore& store, std::string_view initial, std::vector<int> slots) {
  platform::Log log(platform::Log::Options{.toStandardError = false, .capture = true});
  OwnedFlags::Read(store, log, kKey, initial, slots);
  return {slots, !log.CapturedLines().empty()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t slotCount = data[0] % (kMostSlots + 1);
  const bool stored = (data[0] & 0x80) == 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  platform::MemoryStore store;
  if (stored) store.SetString(kKey, text);
  const std::vector<int> before = Untouched(slotCount, -1000);
  const Reading reading = Read(store, stored ? "1:0" : text, before);
  Require(store.HasKey(kKey) && store.GetString(kKey) == text,
          stored ? "the reader changed the stored entry" : "the reader did not write the initial text", text);

  const std::vector<std::string_view> pieces = Pieces(text);
  bool unreadable = pieces.size() > slotCount;
  for (std::size_t slot = 0; slot < slotCount; ++slot) {
    std::optional<int> flag;
    if (slot < pieces.size()) flag = platform::ParseWhole<int>(pieces[slot]);
    if (slot < pieces.size() && !flag) unreadable = true;
    Require(reading.slots[slot] == flag.value_or(before[slot]),
            "a slot holds neither its piece's number nor its old value", text);
  }
  Require(reading.complained == unreadable,
          unreadable ? "an unreadable text was read without a word" : "a readable text was complained about", text);

  if (slotCount == 0) return 0;
  const int count = static_cast<int>(slotCount);
  const std::string rebuilt = OwnedFlags::Text(reading.slots, count);
  platform::MemoryStore written;
  OwnedFlags::Write(written, kKey, reading.slots, count);
  Require(written.GetString(kKey) == rebuilt, "the written text is not the rebuilt one", text);
  const Reading again = Read(written, "", Untouched(slotCount, 1000));
  Require(again.slots == reading.slots, "the rebuilt text reads back into other slots", text);
  Require(!again.complained, "the rebuilt text was complained about", text);
  Require(OwnedFlags::Text(again.slots, count) == rebuilt, "the rebuilt text rebuilds differently", text);
  return 0;
}
