/*
 * Turns a JSON script into a checked list of ScriptEvents. Load reads the file and hands the
 * document to Parse, which checks the outer object and then has one EventParser convert the
 * entries in file order. The first fault throws a LoadError with the file name and the JSON
 * pointer of the value, so no partly parsed Script is returned. Selectors are checked here just
 * for being non-empty strings; they are matched against the scene when the event is played.
 */
#include "app/Script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/JsonExcerpt.h"
#include "platform/core/LoadError.h"
#include "platform/scene_io/JsonFile.h"

namespace app {
namespace {

using nlohmann::json;
using Pointer = json::json_pointer;
using platform::JsonExcerpt;

// kKindList repeats these names for the messages and has to be kept in step by hand. A new kind
// also needs a branch in ParseKind, whose final else takes whatever is left as "aim".
constexpr std::array<std::string_view, 6> kKindKeys{"pointer", "key", "release", "wait", "click", "aim"};
constexpr std::string_view kKindList = R"("pointer", "key", "release", "wait", "click" or "aim")";

[[noreturn]] void Fail(const std::string& fileName, const Pointer& where, std::string problem) {
  throw platform::LoadError(fileName, where.to_string(), std::move(problem));
}

bool IsKindKey(std::string_view key) {
  return std::find(kKindKeys.begin(), kKindKeys.end(), key) != kKindKeys.end();
}

// Checks one event object and turns it into a ScriptEvent; every fault throws
// a LoadError at the JSON pointer of the value at fault.
class EventParser {
 public:
  explicit EventParser(const std::string& fileName) : fileName_(fileName) {}

  // The order of the checks matters: ParseKind looks up the argument under kindKey without testing
  // for it, relying on KindKey to have found exactly one such key.
  [[nodiscard]] ScriptEvent Parse(const json& value, const Pointer& where) const {
    if (!value.is_object()) Fail(where, "expected an event object, got " + JsonExcerpt::Of(value));
    RejectUnknownKeys(value, where);
    const std::string kindKey = KindKey(value, where);
    RejectKeysOfOtherKinds(value, where, kindKey);

    ScriptEvent event = ParseKind(value, where, kindKey);
    event.location = where.to_string();
    if (value.contains("at")) event.at = Seconds(value["at"], where / "at");
    return event;
  }

 private:
  [[noreturn]] void Fail(const Pointer& where, std::string problem) const {
    // Qualified because the member Fail hides the free function; without app:: the call would find
    // the member, which does not take these arguments.
    app::Fail(fileName_, where, std::move(problem));
  }

  void RejectUnknownKeys(const json& value, const Pointer& where) const {
    for (const auto& [key, member] : value.items()) {
      // "x" and "y" pass here for every kind; RejectKeysOfOtherKinds turns them down later with a
      // message that names the real reason.
      if (IsKindKey(key) || key == "at" || key == "x" || key == "y") continue;
      Fail(where / key, "unknown key \"" + key + "\"; an event has one of " + std::string(kKindList) +
                            ", and may have \"at\"");
    }
  }

  [[nodiscard]] std::string KindKey(const json& value, const Pointer& where) const {
    std::string found;
    // Goes by the order of kKindKeys, not that of the file: {"wait":1,"key":"Q"} is reported as
    // having both "key" and "wait".
    for (const std::string_view key : kKindKeys) {
      if (!value.contains(key)) continue;
      if (!found.empty()) {
        Fail(where, "has both \"" + found + "\" and \"" + std::string(key) + "\"; an event does one thing");
      }
      found = key;
    }
    if (found.empty()) {
      Fail(where, "expected an event with one of " + std::string(kKindList) + ", got " + JsonExcerpt::Of(value));
    }
    return found;
  }

  void RejectKeysOfOtherKinds(const json& value, const Pointer& where, const std::string& kindKey) const {
    if (kindKey == "pointer") return;
    for (const char* key : {"x", "y"}) {
      if (value.contains(key)) Fail(where / key, "only a pointer event has \"" + std::string(key) + "\"");
    }
  }

  [[nodiscard]] ScriptEvent ParseKind(const json& value, const Pointer& where, const std::string& kindKey) const {
    const json& argument = value[kindKey];
    const Pointer argumentWhere = where / kindKey;
    ScriptEvent event;
    if (kindKey == "pointer") {
      event.kind = PointerKind(argument, argumentWhere);
      event.position = {Pixels(value, where, "x"), Pixels(value, where, "y")};
    } else if (kindKey == "key") {
      event.kind = ScriptEvent::Kind::Key;
      event.key = KeyOf(argument, argumentWhere);
    } else if (kindKey == "release") {
      // This compares JSON values, so the number 1 and the string "true" are refused just as false
      // is.
      if (argument != true) Fail(argumentWhere, "expected true, got " + JsonExcerpt::Of(argument));
      event.kind = ScriptEvent::Kind::Release;
    } else if (kindKey == "wait") {
      event.kind = ScriptEvent::Kind::Wait;
      event.wait = Seconds(argument, argumentWhere);
    } else if (kindKey == "click") {
      event.kind = ScriptEvent::Kind::Click;
      event.selector = Selector(argument, argumentWhere, "an object path or Component.Operation");
    } else {
      event.kind = ScriptEvent::Kind::Aim;
      event.selector = Selector(argument, argumentWhere, "an object path or a component type");
    }
    return event;
  }

  [[nodiscard]] ScriptEvent::Kind PointerKind(const json& value, const Pointer& where) const {
    if (value == "down") return ScriptEvent::Kind::PointerDown;
    if (value == "move") return ScriptEvent::Kind::PointerMove;
    if (value == "up") return ScriptEvent::Kind::PointerUp;
    Fail(where, R"(expected "down", "move" or "up", got )" + JsonExcerpt::Of(value));
  }

  [[nodiscard]] float Pixels(const json& event, const Pointer& where, const char* key) const {
    // The pointer names the absent member, such as "/events/3/x", to show where it belongs.
    if (!event.contains(key)) Fail(where / key, "missing: a pointer event needs a number of pixels here");
    const json& value = event[key];
    // A pixel is kept as a float: a number beyond its range is no place on any screen.
    if (!value.is_number() || std::abs(value.get<double>()) > std::numeric_limits<float>::max()) {
      Fail(where / key, "expected a number of pixels, got " + JsonExcerpt::Of(value));
    }
    // The magnitude was checked as a double first, so the narrowing stays within float's range.
    // Negative and off-screen positions pass.
    return value.get<float>();
  }

  [[nodiscard]] platform::Key KeyOf(const json& value, const Pointer& where) const {
    if (value.is_string()) {
      // An unknown name falls through to the same message as a value that is not a string.
      if (const auto key = platform::KeyFromName(value.get<std::string>())) return *key;
    }
    Fail(where, R"(expected a key name ("Escape", "Q", "F1" or "Back"), got )" + JsonExcerpt::Of(value));
  }

  [[nodiscard]] double Seconds(const json& value, const Pointer& where) const {
    // The type test has to come first: on a string, get<double>() would throw the JSON library's
    // own error, which lacks the script's file name and pointer.
    if (!value.is_number() || value.get<double>() < 0.0) {
      Fail(where, "expected a number of seconds, 0 or more, got " + JsonExcerpt::Of(value));
    }
    return value.get<double>();
  }

  [[nodiscard]] std::string Selector(const json& value, const Pointer& where, std::string_view forms) const {
    if (!value.is_string() || value.get<std::string>().empty()) {
      Fail(where, "expected a selector (" + std::string(forms) + "), got " + JsonExcerpt::Of(value));
    }
    return value.get<std::string>();
  }

  // Refers to the caller's string, which must outlive the parser and keep its value meanwhile;
  // Script::Parse moves fileName away only after the last event is parsed.
  const std::string& fileName_;
};

}  // namespace

Script Script::Load(const std::filesystem::path& path) {
  const std::string fileName = path.string();
  return Parse(platform::JsonFile::Read(path, fileName), fileName);
}

Script Script::Parse(const nlohmann::json& document, std::string fileName) {
  if (!document.is_object()) {
    // An empty pointer stands for the whole document.
    Fail(fileName, Pointer(), R"(expected a script object {"events":[...]}, got )" + JsonExcerpt::Of(document));
  }
  for (const auto& [key, value] : document.items()) {
    if (key != "events") Fail(fileName, Pointer() / key, "unknown key \"" + key + "\"; a script has only \"events\"");
  }
  if (!document.contains("events")) Fail(fileName, Pointer("/events"), "missing: expected an array of events");
  const json& events = document["events"];
  if (!events.is_array()) {
    Fail(fileName, Pointer("/events"), "expected an array of events, got " + JsonExcerpt::Of(events));
  }

  const EventParser parser(fileName);
  std::vector<ScriptEvent> parsed;
  parsed.reserve(events.size());
  for (std::size_t index = 0; index < events.size(); ++index) {
    parsed.push_back(parser.Parse(events[index], Pointer("/events") / index));
  }
  return Script(std::move(fileName), std::move(parsed));
}

}  // namespace app
