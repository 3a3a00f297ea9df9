#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

namespace platform {
class Log;
}

namespace app {

// `sniper store dump|get KEY|set KEY KIND VALUE --data-dir DIR`: reads and
// writes the game's store from the command line.
struct StoreCommand {
  enum class Action { Dump, Get, Set };

  Action action = Action::Dump;
  std::string key;                      // get and set: the entry's key
  std::string kind;                     // set: "int", "float" or "string"
  std::string value;                    // set: the text of the value, parsed strictly by kind
  std::filesystem::path dataDirectory;  // the folder holding store.sqlite (the caller resolves the default)
};

// dump prints one JSON object mapping each key, in key order, to
// {"kind":...,"value":...} (a float that is not finite shows as null, JSON
// having no such numbers; a key or string that is not UTF-8 shows its bad
// bytes as U+FFFD, with a line on `err`); get prints the value alone (a string
// raw); set prints nothing. Every value ends with a newline. dump and get
// make nothing: a data directory without a store file reads as an empty
// store, and one that is not there is reported. Exit status: 0 done; 1 the
// key is missing (get), there is no data directory (dump, get), the store
// cannot be opened, or the value was not saved; 2 a set whose kind or value is
// malformed, or whose key or string is not UTF-8 (nothing is written).
[[nodiscard]] int RunStoreCommand(const StoreCommand& command, platform::Log& log, std::ostream& out,
                                  std::ostream& err);

}  // namespace app
