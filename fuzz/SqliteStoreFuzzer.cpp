// The store opened on whatever a crash, a full disk or a bad copy left in the
// data directory.
//
// An input is a store file and what a writer left beside it: four bytes giving
// the file's length (least significant first), the file, then, when anything
// follows, a byte saying what (even: the write-ahead log of a game killed
// while it played; odd: the rollback journal of one killed while it made the
// file) and that file's bytes. The properties:
//  - opening never fails the game: a store that cannot keep the file says so
//    in the log and still answers from memory;
//  - every entry it loaded reads back through the getter of its kind;
//  - on a store that kept the file, a value written and saved is there, with
//    every entry loaded before it, when the store is opened again.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/log/Log.h"
#include "platform/store/SqliteStore.h"
#include "support/TemporaryDirectory.h"

namespace {

constexpr std::size_t kLengthBytes = 4;
constexpr std::string_view kProbeKey = "fuzz.probe";
constexpr std::string_view kProbeValue = "written after the open";

void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "store: %s\n", property);
  std::abort();
}

// SQLite keeps no NaN (it reads back as NULL, which the store reads as NaN),
// so two NaN floats are the same value here.
bool SameValue(const platform::StoreEntry& one, const platform::StoreEntry& other) {
  if (one.key != other.key || one.Kind() != other.Kind()) return false;
  if (const auto* number = std::get_if<float>(&one.value)) {
    const float otherNumber = std::get<float>(other.value);
    return (std::isnan(*number) && std::isnan(otherNumber)) || *number == otherNumber;
  }
  return one.value == other.value;
}

bool ReadsBack(const platform::SqliteStore& store, const platform::StoreEntry& entry) {
  platform::StoreEntry read{entry.key, {}};
  switch (entry.Kind()) {
    case platform::StoreKind::Int:
      read.value = store.GetInt(entry.key, 0);
      break;
    case platform::StoreKind::Float:
      read.value = store.GetFloat(entry.key, 0.0f);
      break;
    case platform::StoreKind::String:
      read.value = store.GetString(entry.key);
      break;
  }
  return store.HasKey(entry.key) && SameValue(read, entry);
}

bool SameEntries(const std::vector<platform::StoreEntry>& one, const std::vector<platform::StoreEntry>& other) {
  if (one.size() != other.size()) return false;
  for (std::size_t index = 0; index < one.size(); ++index) {
    if (!SameValue(one[index], other[index])) return false;
  }
  return true;
}

void WriteFiles(const testsupport::TemporaryDirectory& folder, std::string_view input) {
  std::size_t length = input.size();
  if (input.size() >= kLengthBytes) {
    length = 0;
    for (std::size_t byte = 0; byte < kLengthBytes; ++byte) {
      length |= static_cast<std::size_t>(static_cast<unsigned char>(input[byte])) << (8 * byte);
    }
    input.remove_prefix(kLengthBytes);
  }
  const std::string file(platform::SqliteStore::kFileName);
  folder.Write(file, input.substr(0, length));
  input.remove_prefix(std::min(length, input.size()));
  if (input.empty()) return;
  const bool journal = (static_cast<unsigned char>(input.front()) & 1) != 0;
  folder.Write(file + (journal ? "-journal" : "-wal"), input.substr(1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const testsupport::TemporaryDirectory folder;
  WriteFiles(folder, std::string_view(reinterpret_cast<const char*>(data), size));
  platform::Log log(platform::Log::Options{.toStandardError = false, .capture = true});

  std::vector<platform::StoreEntry> expected;
  {
    platform::SqliteStore store(folder.Path(), log);
    Require(store.Persistent() || !log.CapturedLines().empty(), "kept its entries in memory only without a word");
    for (const platform::StoreEntry& entry : store.Entries()) {
      Require(ReadsBack(store, entry), "an entry it loaded does not read back");
    }
    store.SetString(kProbeKey, kProbeValue);
    Require(store.GetString(kProbeKey) == kProbeValue, "a value written does not read back in the same run");
    if (!store.Persistent() || store.SaveFailures() > 0) return 0;
    expected = store.Entries();
  }
  log.ClearCaptured();
  const platform::SqliteStore reopened(folder.Path(), log);
  Require(reopened.Persistent(), "a store that saved a value cannot be opened again");
  Require(SameEntries(reopened.Entries(), expected), "the entries opened again are not those saved");
  return 0;
}
