/*
 * Reads a recorded session from text with one JSON object a line: a header, then frame lines, then
 * an optional end line. Load brings the file into memory and Parse walks its lines in order,
 * giving each a LineReader that checks values and turns faults into a LoadError with the line and
 * JSON pointer. Frame lines state only what changes, so a RecordedFrame is carried from line to
 * line and the order of lines matters. The frames come out as stretches, a frame with a repeat
 * count, and the running total is compared with the count in the end line.
 */
#include "app/Recording.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/RecordingFormat.h"
#include "app/ScriptPlayer.h"
#include "platform/core/JsonExcerpt.h"
#include "platform/core/LoadError.h"
#include "platform/core/Time.h"
#include "platform/sdk/AnalyticsJournal.h"
#include "platform/scene_io/JsonPointer.h"

namespace app {
namespace {

using nlohmann::json;
using platform::InputEvent;
using platform::JsonExcerpt;
using platform::JsonPointer;

// The library's "[json.exception.parse_error.101] parse error at ..." without its tag.
std::string WithoutTag(std::string_view what) {
  // Text without a "] " is returned unchanged.
  if (const auto tagEnd = what.find("] "); tagEnd != std::string_view::npos) what.remove_prefix(tagEnd + 2);
  return std::string(what);
}

// No line of a recording nests deeper than a store entry in the header; a
// line nested far deeper would take the library's printing and freeing of it
// down as deep, to the end of the stack.
constexpr int kDeepestNesting = 16;

// Scans the raw characters with a counter instead of recursion, so its own stack use does not grow
// with the depth. Sixteen open brackets pass and the seventeenth is refused. It must run before
// the JSON library sees the line.
bool NestedTooDeep(std::string_view text) noexcept {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      // The character after a backslash is skipped whatever it is, so the quote in "a\"[" does not
      // end the string and the bracket after it is not counted.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      // Brackets inside a string are text and must not change the depth.
      continue;
    }
    if (c == '"') inString = true;
    if (c == '[' || c == '{') ++depth;
    // Unbalanced text can take the depth below zero; that does no harm, as the parser refuses such
    // a line at its first stray bracket.
    if (c == ']' || c == '}') --depth;
    if (depth > kDeepestNesting) return true;
  }
  return false;
}

// Reads one line of the file; every fault throws a LoadError naming the file,
// the line, the JSON pointer inside it and what was expected.
class LineReader {
 public:
  // Keeps a reference to the file name, which must outlive the reader.
  LineReader(const std::string& fileName, std::size_t number) : fileName_(fileName), number_(number) {}

  // An empty pointer means the line as a whole. Since this does not return, callers may use a
  // value right after the check that guards it.
  [[noreturn]] void Fail(const std::string& pointer, const std::string& problem) const {
    throw platform::LoadError(fileName_, "line " + std::to_string(number_),
                              pointer.empty() ? problem : pointer + ": " + problem);
  }

  [[nodiscard]] json Parse(std::string_view text) const {
    if (NestedTooDeep(text)) {
      Fail("",
           "nested deeper than " + std::to_string(kDeepestNesting) + " lists and objects: expected a recording's line");
    }
    try {
      json value = json::parse(text);
      // A bare number or list is valid JSON but no line of a recording; the later code looks keys
      // up and relies on an object.
      if (!value.is_object()) Fail("", "expected a JSON object, got " + JsonExcerpt::Of(value));
      return value;
    } catch (const json::parse_error& error) {
      // The library counts lines within the one it was given: only the column tells.
      const std::string detail = WithoutTag(error.what());
      constexpr std::string_view kFirstLine = "parse error at line 1, column ";
      if (!detail.starts_with(kFirstLine)) Fail("", "not valid JSON: " + detail);
      Fail("", "not valid JSON at column " + detail.substr(kFirstLine.size()));
    } catch (const json::exception& error) {
      // A number too large for any type.
      Fail("", "not valid JSON: " + WithoutTag(error.what()));
    }
  }

  // Refuses a misspelt key that would otherwise be ignored, as with an optional "focus" written
  // "focsu". It does not notice missing keys; Member does that for the required ones.
  void OnlyKeys(const json& object, const std::string& pointer, std::initializer_list<std::string_view> keys,
                std::string_view what) const {
    for (const auto& [key, value] : object.items()) {
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
        Fail(JsonPointer::Below(pointer, key), "unknown key \"" + key + "\"; " + std::string(what));
      }
    }
  }

  // Returns a reference into `object`, so the object must stay alive while the result is used.
  [[nodiscard]] const json& Member(const json& object, const std::string& pointer, std::string_view key,
                                   std::string_view expected) const {
    const auto found = object.find(key);
    if (found == object.end()) Fail(JsonPointer::Below(pointer, key), "missing: expected " + std::string(expected));
    return *found;
  }

  [[nodiscard]] std::string Text(const json& value, const std::string& pointer, std::string_view expected) const {
    if (!value.is_string()) Fail(pointer, "expected " + std::string(expected) + ", got " + JsonExcerpt::Of(value));
    return value.get<std::string>();
  }

  // Takes JSON booleans alone; 0, 1 and "true" are refused.
  [[nodiscard]] bool Flag(const json& value, const std::string& pointer) const {
    if (!value.is_boolean()) Fail(pointer, "expected true or false, got " + JsonExcerpt::Of(value));
    return value.get<bool>();
  }

  // A whole number from `least` to `most`.
  [[nodiscard]] std::int64_t Whole(const json& value, const std::string& pointer, std::string_view what,
                                   std::int64_t least, std::int64_t most) const {
    // The number's JSON type decides, so 3.0 is refused even though its value is whole. `most`
    // must not be negative, as it is compared as an unsigned number below: 18446744073709551615 is
    // then seen as too large, where casting it first would make it -1.
    const bool whole = value.is_number_integer() || value.is_number_unsigned();
    // Numbers past the signed range read as unsigned; none of those is wanted.
    const bool inRange =
        whole && (value.is_number_unsigned() ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(most) &&
                                                   static_cast<std::int64_t>(value.get<std::uint64_t>()) >= least
                                             : value.get<std::int64_t>() >= least && value.get<std::int64_t>() <= most);
    if (!inRange) {
      Fail(pointer, "expected " + std::string(what) + ", a whole number from " + std::to_string(least) + " to " +
                        std::to_string(most) + ", got " + JsonExcerpt::Of(value));
    }
    // The cast is exact, because the range check has already held the value to `most`.
    return value.is_number_unsigned() ? static_cast<std::int64_t>(value.get<std::uint64_t>())
                                      : value.get<std::int64_t>();
  }

  [[nodiscard]] double Finite(const json& value, const std::string& pointer, std::string_view what) const {
    // The type is tested first, since reading a double from a string or a list would throw the
    // library's own exception without the pointer.
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
      Fail(pointer, "expected " + std::string(what) + ", got " + JsonExcerpt::Of(value));
    }
    return value.get<double>();
  }

  [[nodiscard]] float Seconds(const json& value, const std::string& pointer) const {
    const double seconds = Finite(value, pointer, "a number of real seconds");
    const auto step = static_cast<float>(seconds);
    // The sign is tested on the double, because a tiny negative such as -1e-60 becomes -0 as a
    // float and would pass. The cap is tested on the float, so a decimal that rounds to exactly
    // the cap is accepted.
    if (seconds < 0.0 || step > platform::Time::kMaximumRealDelta) {
      Fail(pointer, "expected the real seconds of a frame, from 0 to " +
                        std::to_string(platform::Time::kMaximumRealDelta) + ", got " + JsonExcerpt::Of(value));
    }
    return step;
  }

  [[nodiscard]] glm::vec2 Screen(const json& value, const std::string& pointer) const {
    // Indexes the list, so it may be called only after the shape check below.
    const auto side = [&](std::size_t index) {
      return static_cast<float>(
          Whole(value[index], JsonPointer::Below(pointer, index), "pixels", 0, RecordingFormat::kLargestScreen));
    };
    if (!value.is_array() || value.size() != 2)
      Fail(pointer, "expected [width, height] in pixels, got " + JsonExcerpt::Of(value));
    return {side(0), side(1)};
  }

  // Turns reference pixels, the units positions are written in, into pixels of the given screen,
  // each axis by its own side and reference length. The caller must pass the screen in force for
  // that frame.
  [[nodiscard]] glm::vec2 Position(const json& x, const json& y, const std::string& xPointer,
                                   const std::string& yPointer, glm::vec2 screen) const {
    const auto pixel = [&](const json& value, const std::string& pointer, float side, float reference) {
      const float onScreen =
          RecordingFormat::ScreenPixel(Finite(value, pointer, "a number of reference pixels"), side, reference);
      // A number that is finite as a double can still leave the range of a float once converted,
      // so the result is tested again.
      if (!std::isfinite(onScreen)) Fail(pointer, "expected a number of reference pixels, got " + JsonExcerpt::Of(value));
      return onScreen;
    };
    return {pixel(x, xPointer, screen.x, ScriptPlayer::kReferenceWidth),
            pixel(y, yPointer, screen.y, ScriptPlayer::kReferenceHeight)};
  }

  // Reads one report, such as ["down", 540, 960] or ["key", "Escape"]. The first element picks the
  // form, and the form fixes the length, so surplus elements are refused.
  [[nodiscard]] InputEvent Event(const json& value, const std::string& pointer, glm::vec2 screen) const {
    constexpr std::string_view kForms = R"(["down"|"move"|"up", x, y] or ["key", NAME])";
    // The order of the tests matters: element 0 is touched only once the value is known to be a
    // list that is not empty.
    if (!value.is_array() || value.empty() || !value[0].is_string()) {
      Fail(pointer, "expected a report " + std::string(kForms) + ", got " + JsonExcerpt::Of(value));
    }
    const std::optional<InputEvent::Kind> kind = RecordingFormat::EventKind(value[0].get<std::string>());
    if (!kind)
      Fail(JsonPointer::Below(pointer, 0), "expected \"down\", \"move\", \"up\" or \"key\", got " + JsonExcerpt::Of(value[0]));
    InputEvent event{.kind = *kind};
    if (*kind == InputEvent::Kind::Key) {
      if (value.size() != 2) Fail(pointer, "expected [\"key\", NAME], got " + JsonExcerpt::Of(value));
      // A value that is not a string and a name that is not known both end as an empty optional
      // and share one message.
      const auto key = value[1].is_string() ? platform::KeyFromName(value[1].get<std::string>()) : std::nullopt;
      if (!key) {
        Fail(JsonPointer::Below(pointer, 1),
             R"(expected a key name ("Escape", "Q", "F1" or "Back"), got )" + JsonExcerpt::Of(value[1]));
      }
      event.key = *key;
      // A key report leaves its position at the default.
      return event;
    }
    if (value.size() != 3) Fail(pointer, "expected [" + JsonExcerpt::Of(value[0]) + ", x, y], got " + JsonExcerpt::Of(value));
    event.position =
        Position(value[1], value[2], JsonPointer::Below(pointer, 1), JsonPointer::Below(pointer, 2), screen);
    return event;
  }

  // Reads the store's entries for both the header and the end line; `pointer` tells which of the
  // two a fault is in. An empty object is accepted and gives no entries.
  [[nodiscard]] std::vector<platform::StoreEntry> Store(const json& value, const std::string& pointer) const {
    if (!value.is_object()) {
      Fail(pointer, R"(expected the store's entries, {"KEY":{"kind":"int","value":1},...}, got )" + JsonExcerpt::Of(value));
    }
    std::vector<platform::StoreEntry> entries;
    for (const auto& [key, item] : value.items()) {
      const std::string at = JsonPointer::Below(pointer, key);
      if (!item.is_object()) Fail(at, R"(expected {"kind":KIND,"value":VALUE}, got )" + JsonExcerpt::Of(item));
      OnlyKeys(item, at, {"kind", "value"}, "an entry has \"kind\" and \"value\"");
      const std::string kindName = Text(Member(item, at, "kind", R"("int", "float" or "string")"),
                                        JsonPointer::Below(at, "kind"), R"("int", "float" or "string")");
      const std::optional<platform::StoreKind> kind = platform::StoreKindFromName(kindName);
      if (!kind)
        Fail(JsonPointer::Below(at, "kind"), R"(expected "int", "float" or "string", got ")" + kindName + "\"");
      const json& stored = Member(item, at, "value", "the entry's value");
      const std::string valueAt = JsonPointer::Below(at, "value");
      // The declared kind decides how the value is read, so {"kind":"int","value":"5"} and
      // {"kind":"int","value":1.5} are refused instead of converted.
      switch (*kind) {
        case platform::StoreKind::Int:
          // The bounds are those of int, so the cast cannot lose anything: 2147483648 is refused
          // where int has 32 bits.
          entries.push_back({key, static_cast<int>(Whole(stored, valueAt, "an int", std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()))});
          break;
        case platform::StoreKind::Float: entries.push_back({key, FloatValue(stored, valueAt)}); break;
        case platform::StoreKind::String: entries.push_back({key, Text(stored, valueAt, "a string")}); break;
      }
    }
    return entries;
  }

 private:
  [[nodiscard]] float FloatValue(const json& value, const std::string& pointer) const {
    // JSON has no literals for these three values, so they are written as strings. Comparing a
    // number with a string is simply false and falls through to the number case.
    if (value == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (value == "Infinity") return std::numeric_limits<float>::infinity();
    if (value == "-Infinity") return -std::numeric_limits<float>::infinity();
    const double number = Finite(value, pointer, R"(a float: a number, "NaN", "Infinity" or "-Infinity")");
    // A number such as 1e39 is refused here; only the spelled-out names may give an infinity.
    if (std::abs(number) > std::numeric_limits<float>::max()) {
      Fail(pointer, "expected a float, got " + JsonExcerpt::Of(value) + ", beyond a float's range");
    }
    return static_cast<float>(number);
  }

  const std::string& fileName_;
  // Counted from 1, as an editor shows it.
  std::size_t number_;
};

// Builds the header from the first line. Required keys go through Member and fail when absent;
// assetFolder, window and input are optional and leave the Header's default in place.
Recording::Header ParseHeader(const LineReader& reader, const json& line) {
  reader.OnlyKeys(line, "",
                  {"sniper", "version", "seed", "scene", "assetFolder", "screen", "window", "input", "settings",
                   "journal", "store", "assets"},
                  "a recording's header has the keys Recording.h describes");
  // Tells a recording from some other JSON object before the remaining values are read.
  const auto tag = line.find("sniper");
  if (tag == line.end() || !tag->is_string() || tag->get<std::string>() != RecordingFormat::kTag) {
    reader.Fail("", R"(expected a recording's header, {"sniper":"recording","version":1,...}, got )" + JsonExcerpt::Of(line));
  }
  const json& version = reader.Member(line, "", "version", "the format's version, 1");
  if (version != RecordingFormat::kVersion) {
    reader.Fail("/version", "expected version " + std::to_string(RecordingFormat::kVersion) +
                                " (this game reads no other), got " + JsonExcerpt::Of(version));
  }
  Recording::Header header;
  // The range ends at 4294967295, so the cast to 32 bits is exact.
  header.seed = static_cast<std::uint32_t>(reader.Whole(reader.Member(line, "", "seed", "the run's seed"), "/seed",
                                                        "a seed", 0, std::numeric_limits<std::uint32_t>::max()));
  header.scene = reader.Text(reader.Member(line, "", "scene", "the first scene's name"), "/scene", "a scene name");
  if (header.scene.empty()) reader.Fail("/scene", "expected a scene name, got \"\"");
  if (const auto folder = line.find("assetFolder"); folder != line.end()) {
    header.assetFolder = reader.Text(*folder, "/assetFolder", "an asset folder");
  }
  header.screen = reader.Screen(reader.Member(line, "", "screen", "[width, height] in pixels"), "/screen");
  if (const auto window = line.find("window"); window != line.end()) header.window = reader.Flag(*window, "/window");
  if (const auto input = line.find("input"); input != line.end()) {
    header.input = reader.Text(*input, "/input", "what played the run");
  }
  const json& settings = reader.Member(line, "", "settings", "an object of setting names to values");
  if (!settings.is_object())
    reader.Fail("/settings", "expected an object of setting names to values, got " + JsonExcerpt::Of(settings));
  for (const auto& [name, value] : settings.items()) {
    header.settings.emplace_back(name, reader.Text(value, JsonPointer::Below("/settings", name), "a setting's text"));
  }
  header.journalSequence = reader.Whole(reader.Member(line, "", "journal", "the journal's last line number"),
                                        "/journal", "a line number", 0, platform::AnalyticsJournal::kHighestSequence);
  header.store = reader.Store(reader.Member(line, "", "store", "the store's entries"), "/store");

  const json& assets = reader.Member(line, "", "assets", R"({"hash":HASH,"files":{PATH:HASH,...}})");
  if (!assets.is_object())
    reader.Fail("/assets", R"(expected {"hash":HASH,"files":{PATH:HASH,...}}, got )" + JsonExcerpt::Of(assets));
  reader.OnlyKeys(assets, "/assets", {"hash", "files"}, "the assets have \"hash\" and \"files\"");
  const json& files = reader.Member(assets, "/assets", "files", "an object of asset paths to hashes");
  if (!files.is_object())
    reader.Fail("/assets/files", "expected an object of asset paths to hashes, got " + JsonExcerpt::Of(files));
  // Rebuilds the asset identity from the listed files, so the hash stated in the header can be
  // compared with one computed here. This tests the header against itself, not against the files
  // on disk.
  AssetIdentity::Files hashes;
  for (const auto& [path, hash] : files.items()) {
    hashes[path] = reader.Text(hash, JsonPointer::Below("/assets/files", path), "a file's hash");
  }
  header.assets = AssetIdentity(std::move(hashes));
  const std::string hash =
      reader.Text(reader.Member(assets, "/assets", "hash", "the hash of the files' hashes"), "/assets/hash", "a hash");
  if (hash != header.assets.Hash()) {
    reader.Fail("/assets/hash", "is " + hash + " but the files listed hash to " + header.assets.Hash() +
                                    ": expected the two to agree; the header is damaged");
  }
  return header;
}

// The frames of one frame line, on from `state` (what earlier lines hold),
// which takes on the line's changes.
std::vector<Recording::Stretch> ParseFrameLine(const LineReader& reader, const json& line, RecordedFrame& state,
                                               bool& stepKnown) {
  // The changes to `state` below are kept for the lines that follow, and they must be applied
  // before the frames are built, as the frames copy `state`.
  reader.OnlyKeys(line, "", {"dt", "screen", "focus", "minimised", "idle", "in", "moves"},
                  R"(a frame line has "idle", "in" or "moves", and may have "dt", "screen", "focus" and "minimised")");
  if (const auto step = line.find("dt"); step != line.end()) {
    state.realDelta = reader.Seconds(*step, "/dt");
    stepKnown = true;
  }
  // Once a line has given "dt", later lines may leave it out and keep the last value. The flag
  // belongs to the caller, so it lasts across lines.
  if (!stepKnown) reader.Fail("/dt", "missing: the first frame line states the real seconds of its frames");
  // Taken in before the reports are read: positions on this same line are already on the new
  // screen.
  if (const auto screen = line.find("screen"); screen != line.end()) state.screen = reader.Screen(*screen, "/screen");
  if (const auto focus = line.find("focus"); focus != line.end()) state.focused = reader.Flag(*focus, "/focus");
  if (const auto minimised = line.find("minimised"); minimised != line.end()) {
    state.minimised = reader.Flag(*minimised, "/minimised");
  }

  // Counts the forms present: {"dt":0.02} gives 0 and a line with both "idle" and "in" gives 2,
  // and both are refused.
  const int kinds = static_cast<int>(line.contains("idle")) + static_cast<int>(line.contains("in")) +
                    static_cast<int>(line.contains("moves"));
  if (kinds != 1) {
    reader.Fail("", R"(expected exactly one of "idle", "in" and "moves", got )" + JsonExcerpt::Of(line));
  }
  // A copy, so that the events added below belong to this line and do not leak into the carried
  // state.
  RecordedFrame frame = state;
  frame.events.clear();
  if (const auto idle = line.find("idle"); idle != line.end()) {
    // Idle frames are alike, so {"idle":300} becomes a single stretch with a count of 300 instead
    // of 300 frames in memory.
    return {{frame, reader.Whole(*idle, "/idle", "a number of frames", 1, RecordingFormat::kMostIdleFrames)}};
  }
  if (const auto reports = line.find("in"); reports != line.end()) {
    if (!reports->is_array() || reports->empty()) {
      reader.Fail("/in", "expected the frame's reports, a list of one or more, got " + JsonExcerpt::Of(*reports));
    }
    for (std::size_t index = 0; index < reports->size(); ++index) {
      frame.events.push_back(reader.Event((*reports)[index], JsonPointer::Below("/in", index), state.screen));
    }
    // The whole list is the input of one frame: three reports here are three events in the same
    // frame, where three entries in "moves" are three frames.
    return {{frame, 1}};
  }
  // The const operator[] requires the key to exist; it does, since exactly one form is present and
  // the other two have returned.
  const json& moves = line["moves"];
  if (!moves.is_array() || moves.empty()) {
    reader.Fail("/moves", "expected the pointer's positions, [[x, y], ...], one or more, got " + JsonExcerpt::Of(moves));
  }
  std::vector<Recording::Stretch> frames;
  frames.reserve(moves.size());
  for (std::size_t index = 0; index < moves.size(); ++index) {
    const std::string at = JsonPointer::Below("/moves", index);
    const json& move = moves[index];
    if (!move.is_array() || move.size() != 2)
      reader.Fail(at, "expected [x, y] in reference pixels, got " + JsonExcerpt::Of(move));
    // Assigning replaces the previous position, so each frame holds a single Move event. The frame
    // is then copied into the list and reused, and all the frames of the line share its step,
    // screen and flags.
    frame.events = {{.kind = InputEvent::Kind::Move,
                     .position = reader.Position(move[0], move[1], JsonPointer::Below(at, 0), JsonPointer::Below(at, 1),
                                                 state.screen)}};
    frames.push_back({frame, 1});
  }
  return frames;
}

// Reads the closing line, which the caller has found to contain "end". `framesRead` is the number
// of frames in the lines before it.
Recording::End ParseEnd(const LineReader& reader, const json& line, std::int64_t framesRead) {
  reader.OnlyKeys(line, "", {"end"}, "the end line has only \"end\"");
  const json& end = line["end"];
  if (!end.is_object()) reader.Fail("/end", R"(expected {"frames":N,"realTime":S,"store":{...}}, got )" + JsonExcerpt::Of(end));
  reader.OnlyKeys(end, "/end", {"frames", "realTime", "store"}, R"(the end has "frames", "realTime" and "store")");
  Recording::End parsed;
  parsed.frames = reader.Whole(reader.Member(end, "/end", "frames", "the number of frames played"), "/end/frames",
                               "a number of frames", 0, std::numeric_limits<std::int64_t>::max());
  parsed.realTime = reader.Finite(reader.Member(end, "/end", "realTime", "the real seconds played"), "/end/realTime",
                                  "a number of real seconds");
  parsed.store = reader.Store(reader.Member(end, "/end", "store", "the store's entries at the end"), "/end/store");
  // Catches lines lost from the middle, which leave each remaining line valid. If the end says 120
  // and the lines were {"idle":100} and a "moves" of 19 positions, 119 were read and the file is
  // refused.
  if (parsed.frames != framesRead) {
    reader.Fail("/end/frames", "counts " + std::to_string(parsed.frames) + " frames, but the lines before it hold " +
                                   std::to_string(framesRead) + ": expected the two to agree; lines are missing");
  }
  return parsed;
}

}  // namespace

// Adds up the repeat counts, not the stretches: one idle stretch of 300 and two moves make 302.
// The sum is taken afresh on each call.
std::int64_t Recording::FrameCount() const noexcept {
  std::int64_t frames = 0;
  for (const Stretch& stretch : stretches_) frames += stretch.count;
  return frames;
}

Recording Recording::Load(const std::filesystem::path& path) {
  const std::string fileName = path.string();
  // A named pipe or a device would hold the game at the open or the read, for ever if nothing writes.
  std::error_code error;
  // A path that does not exist passes this test and fails at the open below with its own message.
  // The error_code overloads keep the filesystem calls from throwing for a failed query.
  if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error)) {
    throw platform::LoadError(fileName, "", "is not a regular file: expected a recording");
  }
  // Binary mode leaves the line ends as they are in the file; Parse deals with a carriage return
  // itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw platform::LoadError(fileName, "", "cannot be opened for reading");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Reaching the end of the file does not set bad(), so this reports real read errors alone.
  if (in.bad()) throw platform::LoadError(fileName, "", "cannot be read");
  return Parse(text, fileName);
}

// Goes through the text once, taking a line off the front each time, and throws at the first
// fault, so a Recording is built only from a text read to its end.
Recording Recording::Parse(std::string_view text, std::string fileName) {
  if (text.empty()) throw platform::LoadError(fileName, "", "empty: expected a recording's header line first");
  Header header;
  std::vector<Stretch> stretches;
  std::optional<End> end;
  // What the frame lines have said so far; each line starts from it.
  RecordedFrame state;
  bool stepKnown = false;
  std::int64_t frames = 0;
  std::size_t number = 0;
  // A newline at the very end leaves nothing behind it and makes no extra line. A blank line
  // elsewhere is still a line and fails as invalid JSON.
  while (!text.empty()) {
    ++number;
    const std::size_t lineEnd = text.find('\n');
    const bool whole = lineEnd != std::string_view::npos;
    // Without a newline lineEnd is npos, and substr then takes all that remains.
    std::string_view content = text.substr(0, lineEnd);
    text.remove_prefix(whole ? lineEnd + 1 : text.size());
    if (content.ends_with('\r')) content.remove_suffix(1);
    const LineReader reader(fileName, number);
    // The end line closes the recording, so even a blank line after it is refused.
    if (end) reader.Fail("", "a line after the end line: expected the file to end there");
    json line;
    try {
      line = reader.Parse(content);
    } catch (const platform::LoadError&) {
      // A line that ends in a newline was written in full, so its own fault is passed on. A last
      // line without one that does not parse is reported as cut off instead; if it does parse, it
      // is accepted.
      if (whole) throw;
      reader.Fail("",
                  "cut off: the file ends inside this line (expected a whole JSON object); the file was "
                  "truncated, and the lines before this one are whole");
    }
    try {
      if (number == 1) {
        header = ParseHeader(reader, line);
        // Frames start on the header's screen, so a frame line needs "screen" only when it
        // changes.
        state.screen = header.screen;
      } else if (line.contains("end")) {
        // Must get the total of all the lines before it, which is why `frames` is kept up to date
        // as the stretches are added.
        end = ParseEnd(reader, line, frames);
      } else {
        for (Stretch& stretch : ParseFrameLine(reader, line, state, stepKnown)) {
          frames += stretch.count;
          stretches.push_back(std::move(stretch));
        }
      }
    } catch (const json::exception& error) {
      // Every value is checked before it is read; this is the net beneath.
      reader.Fail("", "unreadable: " + WithoutTag(error.what()));
    }
  }
  // A text without an end line is accepted and leaves `end` empty. The file name is moved only
  // here, after the loop, because the readers refer to it.
  return Recording(std::move(fileName), std::move(header), std::move(stretches), std::move(end));
}

}  // namespace app
