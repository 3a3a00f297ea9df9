/*
 * Turns a run into JSON lines, each flushed once it is complete. The constructor writes the
 * header; after it, Add compares a frame with state_, which is what a reader knows from the lines
 * so far, and either extends the line being gathered or writes that one out first. Finish closes
 * the gathered line ahead of the end line. Once failure_ is set WriteLine does nothing, while Add
 * still counts frames.
 */
#include "app/RecordingWriter.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <system_error>
#include <variant>

#include "app/RecordingFormat.h"
#include "app/ScriptPlayer.h"

namespace app {
namespace {

using nlohmann::ordered_json;
using platform::InputEvent;

// A second of real time a line, at most.
constexpr double kLongestLineSeconds = 1.0;

// JSON has no number for NaN or an infinity, and the library would write null for them, losing
// which one it was; hence the words.
ordered_json FloatValue(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
  return RecordingFormat::ExactNumber(value);
}

// The kind stands beside each value because the number alone does not tell: the float 3.0 is
// written as 3, just like the int 3. An empty store gives {} and not null.
ordered_json StoreJson(const std::vector<platform::StoreEntry>& entries) {
  ordered_json store = ordered_json::object();
  for (const platform::StoreEntry& entry : entries) {
    ordered_json item;
    item["kind"] = std::string(platform::StoreKindName(entry.Kind()));
    if (const auto* number = std::get_if<int>(&entry.value)) item["value"] = *number;
    if (const auto* number = std::get_if<float>(&entry.value)) item["value"] = FloatValue(*number);
    if (const auto* text = std::get_if<std::string>(&entry.value)) item["value"] = *text;
    store[entry.key] = std::move(item);
  }
  return store;
}

// The keys come out in the order they are set here, since ordered_json keeps it.
ordered_json HeaderJson(const Recording::Header& header) {
  ordered_json line;
  line["sniper"] = std::string(RecordingFormat::kTag);
  line["version"] = RecordingFormat::kVersion;
  line["seed"] = header.seed;
  line["scene"] = header.scene;
  if (!header.assetFolder.empty()) line["assetFolder"] = header.assetFolder.string();
  line["screen"] = {RecordingFormat::ExactNumber(header.screen.x), RecordingFormat::ExactNumber(header.screen.y)};
  line["window"] = header.window;
  line["input"] = header.input;
  // Made an object at once so that a run without settings writes {}; a name listed twice keeps its
  // last value.
  ordered_json settings = ordered_json::object();
  for (const auto& [name, value] : header.settings) settings[name] = value;
  line["settings"] = std::move(settings);
  line["journal"] = header.journalSequence;
  line["store"] = StoreJson(header.store);
  ordered_json files = ordered_json::object();
  for (const auto& [path, hash] : header.assets.FileHashes()) files[path] = hash;
  line["assets"] = {{"hash", header.assets.Hash()}, {"files", std::move(files)}};
  return line;
}

ordered_json Position(glm::vec2 position, glm::vec2 screen) {
  return {RecordingFormat::ReferencePixel(position.x, screen.x, ScriptPlayer::kReferenceWidth),
          RecordingFormat::ReferencePixel(position.y, screen.y, ScriptPlayer::kReferenceHeight)};
}

// The event's name comes first, then a key name or two coordinates. On a 540x960 screen a move to
// (270, 480) becomes ["move",540,960], as each reference side is twice the screen's.
ordered_json EventJson(const InputEvent& event, glm::vec2 screen) {
  ordered_json item = ordered_json::array({std::string(RecordingFormat::EventName(event.kind))});
  if (event.kind == InputEvent::Kind::Key) {
    item.push_back(std::string(platform::KeyName(event.key)));
  } else {
    for (ordered_json& coordinate : Position(event.position, screen)) item.push_back(std::move(coordinate));
  }
  return item;
}

}  // namespace

RecordingWriter::RecordingWriter(const std::filesystem::path& file, const Recording::Header& header)
    : fileName_(file.string()) {
  // Opening a named pipe to write waits for a reader, which would hold the game for ever.
  std::error_code error;
  // With an error code these calls answer false instead of throwing when the file does not exist
  // yet, so a new recording goes on to be opened.
  if (std::filesystem::is_fifo(file, error) || std::filesystem::is_socket(file, error)) {
    failure_ = fileName_ + ": is a named pipe or a socket: expected a file to write the recording into";
    return;
  }
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) {
    failure_ = fileName_ + ": cannot be opened for writing (" + std::strerror(errno) + ")";
    return;
  }
  // The header already tells the reader this screen, so the first frame names its own only if it
  // differs.
  state_.screen = header.screen;
  WriteLine(HeaderJson(header));
}

ordered_json RecordingWriter::ChangesFor(const RecordedFrame& frame) {
  ordered_json changes = ordered_json::object();
  // Without stepKnown_, a first frame whose step happened to equal the initial state_.realDelta
  // would leave out the "dt" that the first frame line must have.
  if (!stepKnown_ || frame.realDelta != state_.realDelta) changes["dt"] = RecordingFormat::ExactNumber(frame.realDelta);
  if (frame.screen != state_.screen) {
    changes["screen"] = {RecordingFormat::ExactNumber(frame.screen.x), RecordingFormat::ExactNumber(frame.screen.y)};
  }
  if (frame.focused != state_.focused) changes["focus"] = frame.focused;
  if (frame.minimised != state_.minimised) changes["minimised"] = frame.minimised;
  stepKnown_ = true;
  state_.realDelta = frame.realDelta;
  state_.screen = frame.screen;
  state_.focused = frame.focused;
  state_.minimised = frame.minimised;
  return changes;
}

void RecordingWriter::Add(const RecordedFrame& frame) {
  if (finished_) return;
  ++frames_;
  // This already moves state_ on to the new frame, so the changes have to go into a line that
  // starts with this frame, never into the one gathered so far.
  ordered_json changes = ChangesFor(frame);
  const bool onlyMoves = frame.events.size() == 1 && frame.events.front().kind == InputEvent::Kind::Move;
  const Gathering kind = frame.events.empty() ? Gathering::Idle : onlyMoves ? Gathering::Moves : Gathering::Nothing;
  // A gathered line has one set of changes, at its start, so a frame that changes anything ends
  // it. The length is tested before the frame is added: at a step of 0.25 four frames fill a line
  // and the fifth starts the next. Writing the old line here, before anything of the new frame,
  // keeps the file in frame order.
  if (gathering_ != Gathering::Nothing &&
      (!changes.empty() || kind != gathering_ || gatheredSeconds_ >= kLongestLineSeconds)) {
    WriteGathered();
  }
  // Keys, presses, lifts and frames with several events get a line of their own, written at once.
  if (kind == Gathering::Nothing) {
    ordered_json events = ordered_json::array();
    for (const InputEvent& event : frame.events) events.push_back(EventJson(event, frame.screen));
    changes["in"] = std::move(events);
    WriteLine(changes);
    return;
  }
  if (gathering_ == Gathering::Nothing) {
    gathering_ = kind;
    // Frames that join later have no changes of their own, so these hold for the whole line.
    gathered_ = std::move(changes);
    idleFrames_ = 0;
    moves_ = ordered_json::array();
    gatheredSeconds_ = 0.0;
  }
  if (kind == Gathering::Idle) {
    ++idleFrames_;
  } else {
    moves_.push_back(Position(frame.events.front().position, frame.screen));
  }
  gatheredSeconds_ += frame.realDelta;
}

// Call only while something is gathered. It leaves moves_ moved from; Add sets it up anew when the
// next line begins.
void RecordingWriter::WriteGathered() {
  if (gathering_ == Gathering::Idle) gathered_["idle"] = idleFrames_;
  if (gathering_ == Gathering::Moves) gathered_["moves"] = std::move(moves_);
  gathering_ = Gathering::Nothing;
  WriteLine(gathered_);
}

void RecordingWriter::Finish(const Recording::End& end) {
  if (finished_) return;
  // The frames still gathered must come before the end line, which is the file's last.
  if (gathering_ != Gathering::Nothing) WriteGathered();
  ordered_json line;
  line["end"] = {{"frames", end.frames}, {"realTime", end.realTime}, {"store", StoreJson(end.store)}};
  WriteLine(line);
  finished_ = true;
}

void RecordingWriter::WriteLine(const ordered_json& line) {
  if (!failure_.empty()) return;
  // Text that is not valid UTF-8, perhaps in a stored string or a path, would make dump throw by
  // default; here the bad bytes are replaced and the run goes on.
  out_ << line.dump(-1, ' ', false, ordered_json::error_handler_t::replace) << '\n';
  out_.flush();
  // Tested after the flush, as a full disk may show only when the buffer is written out. The first
  // failure is the one kept.
  if (!out_) failure_ = fileName_ + ": a write failed (" + std::strerror(errno) + ")";
}

}  // namespace app
