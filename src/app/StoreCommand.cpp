#include "app/StoreCommand.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/NumberText.h"
#include "platform/store/SqliteStore.h"

namespace app {
namespace {

using platform::StoreEntry;
using platform::StoreKind;

// Numbers held as float, so a float prints as the shortest text that reads
// back as the same float: 0.1, not 0.10000000149011612.
using StoreJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

using Value = std::variant<int, float, std::string>;

// The dump is JSON, which holds text only as UTF-8; the library's own check
// says whether a text is that.
bool IsUtf8(const std::string& text) {
  try {
    (void)StoreJson(text).dump();
    return true;
  } catch (const StoreJson::type_error&) {
    return false;
  }
}

// The value of a set, or a message saying what was expected.
std::variant<Value, std::string> ParseValue(const StoreCommand& command) {
  const std::string where = "store set " + command.key + ": ";
  if (!IsUtf8(command.key)) {
    return std::string("store set: the key is not valid UTF-8 text: expected a key the store dump can show");
  }
  const std::optional<StoreKind> kind = platform::StoreKindFromName(command.kind);
  if (!kind) return where + "kind \"" + command.kind + "\" is unknown: expected int, float or string";
  switch (*kind) {
    case StoreKind::Int:
      if (const auto number = platform::ParseWhole<int>(command.value)) return Value(*number);
      return where + "value \"" + command.value +
             "\" is not an int: expected a whole decimal number from -2147483648 to 2147483647";
    case StoreKind::Float:
      if (const auto number = platform::ParseWhole<float>(command.value); number && std::isfinite(*number)) {
        return Value(*number);
      }
      return where + "value \"" + command.value +
             "\" is not a float: expected a finite decimal number within float range, such as 0.5 or 1e-3";
    case StoreKind::String:
      if (IsUtf8(command.value)) return Value(command.value);
      return where + "value is not valid UTF-8 text: expected text the store dump can show as it is";
  }
  return where + "kind \"" + command.kind + "\" is unknown: expected int, float or string";
}

const StoreEntry* FindEntry(const std::vector<StoreEntry>& entries, std::string_view key) {
  for (const StoreEntry& entry : entries) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

// A key or text that is not UTF-8 (saved by an older build, or a damaged
// file) is shown with U+FFFD for each bad byte, and said so on the error
// stream, so the dump is still JSON and still shows every entry.
int Dump(const std::vector<StoreEntry>& entries, std::ostream& out, std::ostream& err) {
  StoreJson dump = StoreJson::object();
  for (const StoreEntry& entry : entries) {
    StoreJson& item = dump[entry.key];
    item["kind"] = std::string(platform::StoreKindName(entry.Kind()));
    std::visit([&item](const auto& value) { item["value"] = value; }, entry.value);
    const auto* text = std::get_if<std::string>(&entry.value);
    if (!IsUtf8(entry.key) || (text != nullptr && !IsUtf8(*text))) {
      err << "store dump: entry " << StoreJson(entry.key).dump(-1, ' ', false, StoreJson::error_handler_t::replace)
          << " is not valid UTF-8 text; its bad bytes are shown as U+FFFD\n";
    }
  }
  out << dump.dump(-1, ' ', false, StoreJson::error_handler_t::replace) << '\n';
  return 0;
}

int Get(const std::vector<StoreEntry>& entries, const std::filesystem::path& file, const StoreCommand& command,
        std::ostream& out, std::ostream& err) {
  const StoreEntry* entry = FindEntry(entries, command.key);
  if (!entry) {
    err << "store get " << command.key << ": no such key in " << file.string() << '\n';
    return 1;
  }
  if (const auto* number = std::get_if<float>(&entry->value)) {
    out << platform::ShortestText(*number) << '\n';
  } else {
    std::visit([&out](const auto& value) { out << value << '\n'; }, entry->value);
  }
  return 0;
}

// Dump or get, from the entries of the store `file`.
int Read(const StoreCommand& command, const std::vector<StoreEntry>& entries, const std::filesystem::path& file,
         std::ostream& out, std::ostream& err) {
  if (command.action == StoreCommand::Action::Dump) return Dump(entries, out, err);
  return Get(entries, file, command, out, err);
}

int Set(platform::SqliteStore& store, const StoreCommand& command, const Value& value, std::ostream& err) {
  if (const auto* number = std::get_if<int>(&value)) store.SetInt(command.key, *number);
  if (const auto* number = std::get_if<float>(&value)) store.SetFloat(command.key, *number);
  if (const auto* text = std::get_if<std::string>(&value)) store.SetString(command.key, *text);
  if (store.SaveFailures() > 0) {
    err << "store set " << command.key << ": not saved to " << store.FilePath().string()
        << " (the log line above says why)\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunStoreCommand(const StoreCommand& command, platform::Log& log, std::ostream& out, std::ostream& err) {
  std::optional<Value> value;
  if (command.action == StoreCommand::Action::Set) {
    std::variant<Value, std::string> parsed = ParseValue(command);
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
      err << *problem << '\n';
      return 2;
    }
    value = std::get<Value>(std::move(parsed));
  }

  // Opening a store makes its folder and file, so reading opens only one that
  // is there: a data directory with no store file yet holds an empty store,
  // and one that is not there holds none.
  const std::filesystem::path file = command.dataDirectory / platform::SqliteStore::kFileName;
  std::error_code error;
  const bool reading = command.action != StoreCommand::Action::Set;
  if (reading && !std::filesystem::exists(file, error)) {
    if (std::filesystem::is_directory(command.dataDirectory, error)) return Read(command, {}, file, out, err);
    err << "store: there is no store in " << command.dataDirectory.string()
        << ": the data directory is not there (nothing was made)\n";
    return 1;
  }

  platform::SqliteStore store(command.dataDirectory, log);
  if (!store.Persistent()) {
    err << "store: " << store.FilePath().string() << " could not be opened (the log line above says why)\n";
    return 1;
  }
  if (reading) return Read(command, store.Entries(), store.FilePath(), out, err);
  return Set(store, command, *value, err);
}

}  // namespace app
