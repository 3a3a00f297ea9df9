/*
 * Turns a recording into a JSON input script plus notes on what the script leaves out. Run loads
 * the file and hands it to Events, which walks the stretches once, summing real time and emitting
 * their input while it gathers the frame steps, screens and focus losses that the notes need.
 * CommandLine and StoreSetCommand phrase the first notes as commands to type. Run then prints the
 * script to one stream and the notes to the other.
 */
#include "app/ScriptFromRecording.h"

#include <ostream>
#include <set>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/Recording.h"
#include "app/RecordingFormat.h"
#include "app/ScriptPlayer.h"
#include "platform/core/LoadError.h"
#include "platform/core/NumberText.h"

namespace app {
namespace {

using nlohmann::ordered_json;
using platform::InputEvent;

// Positions are converted with the screen of the event's own frame, so a screen that changes size
// during the recording still gives reference pixels throughout. A key event carries no position.
ordered_json ScriptEventOf(const InputEvent& event, glm::vec2 screen, double at) {
  ordered_json item;
  if (event.kind == InputEvent::Kind::Key) {
    item["key"] = std::string(platform::KeyName(event.key));
  } else {
    item["pointer"] = std::string(RecordingFormat::EventName(event.kind));
    item["x"] = RecordingFormat::ReferencePixel(event.position.x, screen.x, ScriptPlayer::kReferenceWidth);
    item["y"] = RecordingFormat::ReferencePixel(event.position.y, screen.y, ScriptPlayer::kReferenceHeight);
  }
  item["at"] = at;
  return item;
}

std::string StoreSetCommand(const platform::StoreEntry& entry) {
  std::string value;
  // The entry holds one alternative, so just one of these three tests fills the text. The value is
  // quoted below even when it is a number: key coins with int 5 gives store set "coins" int "5".
  if (const auto* number = std::get_if<int>(&entry.value)) value = std::to_string(*number);
  if (const auto* number = std::get_if<float>(&entry.value)) value = platform::ShortestText(*number);
  if (const auto* text = std::get_if<std::string>(&entry.value)) value = *text;
  return "sniper store set " + ordered_json(entry.key).dump() + " " +
         std::string(platform::StoreKindName(entry.Kind())) + " " + ordered_json(value).dump() + " --data-dir DIR";
}

// The command line that plays the script from where the recording started.
std::string CommandLine(const Recording::Header& header, const std::set<float>& steps) {
  std::string command = "sniper --headless --seed " + std::to_string(header.seed);
  // One --dt can stand for the run only if every stretch had the same step. With two or more
  // distinct steps it is left out and Events adds a note instead; with no frames there is no step
  // to give.
  if (steps.size() == 1) command += " --dt " + platform::ShortestText(*steps.begin());
  if (header.scene != "start") command += " --scene " + header.scene;
  if (!header.assetFolder.empty()) command += " --assets " + header.assetFolder.string();
  for (const auto& [name, value] : header.settings) command += " --setting " + ordered_json(name + "=" + value).dump();
  return command + " --data-dir DIR --script SCRIPT";
}

}  // namespace

ordered_json ScriptFromRecording::Events(const Recording& recording, std::vector<std::string>& notes) {
  ordered_json events = ordered_json::array();
  std::set<float> steps;
  int aways = 0;
  bool away = false;
  bool otherScreen = false;
  double realTime = 0.0;
  for (const Recording::Stretch& stretch : recording.Stretches()) {
    const RecordedFrame& frame = stretch.frame;
    steps.insert(frame.realDelta);
    otherScreen =
        otherScreen || frame.screen != glm::vec2(ScriptPlayer::kReferenceWidth, ScriptPlayer::kReferenceHeight);
    const bool nowAway = !frame.focused || frame.minimised;
    // Counts the changes from present to away, not the stretches spent away: away, away, present,
    // away makes 2.
    if (nowAway && !away) ++aways;
    away = nowAway;
    // The sum the world's clock keeps: a float step at a time.
    for (std::int64_t i = 0; i < stretch.count; ++i) realTime += frame.realDelta;
    // The sum already includes the whole stretch, so its events get the time of its last frame.
    // After a stretch of 3 frames and one of 1 frame, all of 0.25 s, an event in the second gets
    // "at" 1.0. Events of one stretch share that time and keep their order.
    for (const InputEvent& event : frame.events) events.push_back(ScriptEventOf(event, frame.screen, realTime));
  }
  // A script's run ends with its last event; the recording's, at its last frame.
  if (recording.FrameCount() > 0) events.push_back({{"wait", 0}, {"at", realTime}});

  const Recording::Header& header = recording.GetHeader();
  notes.push_back("to play it from where the recording started: " + CommandLine(header, steps));
  for (const platform::StoreEntry& entry : header.store) {
    notes.push_back("before that, in the empty folder DIR: " + StoreSetCommand(entry));
  }
  if (steps.size() > 1) {
    notes.push_back("its frames took " + std::to_string(steps.size()) +
                    " different real times (a window's); at any one --dt its events land on the frames nearest "
                    "their times, not on the recorded ones");
  }
  if (otherScreen) {
    notes.push_back(
        "it was played on a screen other than 1080x1920, a headless run's: a drag of the same reference "
        "pixels turns the view otherwise there");
  }
  if (aways > 0) {
    notes.push_back("its window was minimised or out of focus " +
                    (aways == 1 ? std::string("once") : std::to_string(aways) + " times") +
                    ", holding the game clock; a script cannot, and its game clock runs on through that");
  }
  return {{"events", std::move(events)}};
}

int ScriptFromRecording::Run(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  try {
    const Recording recording = Recording::Load(file);
    std::vector<std::string> notes;
    // The script is complete before the first write, so a LoadError from loading or converting
    // leaves the output stream untouched.
    const ordered_json script = Events(recording, notes);
    // An event a line, so the script reads and edits well.
    out << "{\"events\": [";
    const ordered_json& events = script["events"];
    // The separator goes before each event but the first, so no comma trails the last one, which
    // JSON would reject.
    for (std::size_t i = 0; i < events.size(); ++i) out << (i == 0 ? "\n  " : ",\n  ") << events[i].dump();
    out << "\n]}\n";
    for (const std::string& note : notes) err << "sniper script-from-recording: " << note << '\n';
    return 0;
  } catch (const platform::LoadError& error) {
    err << "sniper script-from-recording: " << error.what() << '\n';
    return 2;
  }
}

}  // namespace app
