// The recording's writer and reader: what is written reads back frame for
// frame, and a damaged or cut-off file is refused with its line and what was
// expected there.

#include "app/Recording.h"

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "app/RecordingWriter.h"
#include "platform/core/LoadError.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

using platform::InputEvent;
using platform::Key;
using Kind = InputEvent::Kind;

// Unfolds each stretch into `count` copies of its frame, so that a recording can be compared with
// the frames given to the writer however they were gathered into lines.
std::vector<RecordedFrame> Expanded(const Recording& recording) {
  std::vector<RecordedFrame> frames;
  for (const Recording::Stretch& stretch : recording.Stretches()) {
    for (std::int64_t i = 0; i < stretch.count; ++i) frames.push_back(stretch.frame);
  }
  return frames;
}

std::string TextOf(const std::filesystem::path& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// Compares by position, so the same entries in another order do not match. It stands in for ==
// because a stored NaN must count as equal to a NaN read back.
bool SameEntries(const std::vector<platform::StoreEntry>& a, const std::vector<platform::StoreEntry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The kinds are compared before the values because the float comparison below dereferences `y`
    // as soon as `x` is a float.
    if (a[i].key != b[i].key || a[i].Kind() != b[i].Kind()) return false;
    const auto* x = std::get_if<float>(&a[i].value);
    const auto* y = std::get_if<float>(&b[i].value);
    // NaN is unequal even to itself, so a plain comparison would fail on the sample's "spoilt"
    // entry. Two NaNs match here, other floats must be equal exactly, and ints and strings are
    // compared as variants.
    if (x != nullptr ? !(std::isnan(*x) ? std::isnan(*y) : *x == *y) : a[i].value != b[i].value) return false;
  }
  return true;
}

// Fills the header with values that are easy to lose on the way through JSON. The screen is left
// at its default, and the first sample frame sets 1080 by 1920 itself.
Recording::Header SampleHeader() {
  Recording::Header header;
  // Above 2147483647, so a reader that went through a signed 32-bit int would spoil it.
  header.seed = 4000000000u;
  header.scene = "level3";
  header.assetFolder = "extra assets";
  header.window = true;
  header.input = "window";
  header.settings = {{"mediation.fillRate", "0.5"}, {"network.reachable", "false"}};
  header.journalSequence = 41;
  // The key with quotes and a slash, and the text with a line break and a two-byte UTF-8 letter,
  // need escaping or care. NaN and infinity have no JSON number, so they must travel in some other
  // form and still come back as floats.
  header.store = {{"levelN", 3},
                  {"money", 132},
                  {"odd \"key\"/1", std::string("caf\xc3\xa9 \"quoted\"\n")},
                  {"ratio", 0.1f},
                  {"spoilt", std::numeric_limits<float>::quiet_NaN()},
                  {"wide", -std::numeric_limits<float>::infinity()}};
  // The reader refuses a header whose asset hash disagrees with its list of files, so the identity
  // is built from the list.
  header.assets =
      AssetIdentity({{"prefabs/target.json", "00000000000000aa"}, {"scenes/level3.json", "0123456789abcdef"}});
  return header;
}

// Every kind of line and change: idle stretches, a drag longer than a line
// holds, reports of every kind, the window's focus and minimising, a change of
// step and of screen (to one of no simple ratio to the reference screen).
std::vector<RecordedFrame> SampleFrames() {
  // The calls below add 316 frames in all. The line counts and texts expected in
  // QuietFramesAndDragsGatherIntoFewLines follow from this sequence, so a change here means
  // working them out again.
  std::vector<RecordedFrame> frames;
  RecordedFrame frame;
  frame.realDelta = 1.0f / 60.0f;
  frame.screen = {1080.0f, 1920.0f};
  // The lambda holds `frame` by reference: step, screen, focus and minimising stay as last set for
  // the calls that follow, while the events are replaced on each call and are empty unless given.
  auto add = [&](int count, std::vector<InputEvent> events = {}) {
    for (int i = 0; i < count; ++i) {
      frame.events = events;
      frames.push_back(frame);
    }
  };
  add(30);
  add(1, {{Kind::Press, {540.25f, 960.0f}}});
  // 70 moves of 1/60 second last about 1.17 seconds, more than the second of frames one line
  // gathers, so the drag is split over two lines. The first move repeats the position of the
  // press.
  for (int i = 0; i < 70; ++i)
    add(1, {{Kind::Move, {540.25f + 3.3f * static_cast<float>(i), 960.0f - 0.7f * static_cast<float>(i)}}});
  // A frame with more than a single move cannot join a "moves" line, so it is written as a list of
  // reports, in their order.
  add(1, {{Kind::Move, {700.5f, 900.0f}}, {Kind::Lift, {701.0f, 901.0f}}, {Kind::Key, {}, Key::Escape}});
  frame.focused = false;
  add(5);
  frame.focused = true;
  frame.minimised = true;
  frame.realDelta = 0.05f;
  add(3);
  frame.minimised = false;
  // The longest step the reader accepts; a frame of 0.5 seconds is refused among the bad files
  // below.
  frame.realDelta = 1.0f / 3.0f;
  add(1, {{Kind::Key, {}, Key::F1}, {Kind::Key, {}, Key::Back}, {Kind::Key, {}, Key::Q}});
  // The other end of the range: a step of zero is valid and must not be taken for a step left out.
  frame.realDelta = 0.0f;
  add(2);
  // 1080 / 613 has no short decimal, so the pixels below test that scaling to reference pixels and
  // back loses nothing.
  frame.screen = {613.0f, 1001.0f};
  frame.realDelta = 0.0171234f;
  // 612.99994 is the last float below 613, so an error of a single rounding step would show.
  add(1, {{Kind::Press, {612.99994f, 0.1f}}});
  add(1, {{Kind::Move, {1.0f / 3.0f, 1000.9999f}}});
  // The lift comes before the press within one frame, and swapping them would leave the pointer in
  // another state, so the order has to survive.
  add(1, {{Kind::Lift, {306.5f, 500.25f}}, {Kind::Press, {0.0f, 0.0f}}});
  add(200);
  return frames;
}

TEST(RecordingTest, WhatIsWrittenReadsBackFrameForFrame) {
  testsupport::TemporaryDirectory folder;
  const std::filesystem::path file = folder.Path() / "session.jsonl";
  const Recording::Header header = SampleHeader();
  const std::vector<RecordedFrame> frames = SampleFrames();
  // The frame count must agree with the lines, or the reader refuses the file. The real time is
  // only carried through: it is not the sum of the steps above, which is about 5.7 seconds.
  const Recording::End end{.frames = static_cast<std::int64_t>(frames.size()),
                           .realTime = 12.345678901234,
                           .store = {{"levelN", 4}, {"money", 170}}};
  {
    // The writer lives in its own block, so it is destroyed before the file is loaded.
    RecordingWriter writer(file, header);
    for (const RecordedFrame& frame : frames) writer.Add(frame);
    writer.Finish(end);
    EXPECT_EQ(writer.Failure(), "");
    EXPECT_EQ(writer.Frames(), static_cast<std::int64_t>(frames.size()));
  }

  const Recording read = Recording::Load(file);
  const Recording::Header& back = read.GetHeader();
  EXPECT_EQ(back.seed, header.seed);
  EXPECT_EQ(back.scene, header.scene);
  EXPECT_EQ(back.assetFolder, header.assetFolder);
  EXPECT_EQ(back.screen, header.screen);
  EXPECT_EQ(back.window, header.window);
  EXPECT_EQ(back.input, header.input);
  EXPECT_EQ(back.settings, header.settings);
  EXPECT_EQ(back.journalSequence, header.journalSequence);
  // The store holds a NaN, so == on the entries would fail even after a perfect round trip.
  EXPECT_TRUE(SameEntries(back.store, header.store));
  EXPECT_EQ(back.assets, header.assets);

  const std::vector<RecordedFrame> played = Expanded(read);
  ASSERT_EQ(played.size(), frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // Stops at the first frame that differs: focus, screen and step carry over from line to line,
    // so one wrong value would repeat through the frames after it.
    ASSERT_EQ(played[i], frames[i]) << "frame " << i + 1;
  }
  ASSERT_TRUE(read.GetEnd().has_value());
  EXPECT_EQ(read.GetEnd()->frames, end.frames);
  // Compared as doubles without tolerance, so the digits written must be enough to restore the
  // value exactly.
  EXPECT_EQ(read.GetEnd()->realTime, end.realTime);
  EXPECT_TRUE(SameEntries(read.GetEnd()->store, end.store));
  EXPECT_EQ(read.FrameCount(), end.frames);
}

TEST(RecordingTest, QuietFramesAndDragsGatherIntoFewLines) {
  testsupport::TemporaryDirectory folder;
  const std::filesystem::path file = folder.Path() / "session.jsonl";
  {
    RecordingWriter writer(file, SampleHeader());
    for (const RecordedFrame& frame : SampleFrames()) writer.Add(frame);
    // The end is left at its defaults because this test looks only at the text; the reader would
    // compare its frame count with the lines.
    writer.Finish({});
  }
  std::vector<std::string> lines;
  std::istringstream text(TextOf(file));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  // One header line, 16 lines of frames and the end line.
  ASSERT_EQ(lines.size(), 18u) << TextOf(file);
  // No screen or focus is written, as a line states only what changed. The first frame line always
  // states the step, and 30 quiet frames last half a second, so they fit in one line.
  EXPECT_EQ(lines[1], R"({"dt":0.016666668,"idle":30})");
  EXPECT_EQ(lines[2], R"({"in":[["down",540.25,960]]})");
  EXPECT_TRUE(lines[3].starts_with(R"({"moves":[[540.25,960],[543.55,959.3],)")) << lines[3];
  EXPECT_EQ(lines[5], R"({"in":[["move",700.5,900],["up",701,901],["key","Escape"]]})");
  EXPECT_EQ(lines[6], R"({"focus":false,"idle":5})");
  // Three changes at once: the step, the focus coming back and the window being minimised. They
  // apply to all three idle frames of the line.
  EXPECT_EQ(lines[7], R"({"dt":0.05,"focus":true,"minimised":true,"idle":3})");
  EXPECT_EQ(lines[9], R"({"dt":0,"idle":2})");
  // At 0.0171234 seconds a frame, 58 frames last 0.993 seconds and 59 last 1.010, so the line
  // closes with the 59th.
  EXPECT_EQ(lines[13], R"({"idle":59})") << "a second of frames a line at most, then a new one";
  // The rest of the 200 quiet frames: three lines of 59 make 177, which leaves 23.
  EXPECT_EQ(lines[16], R"({"idle":23})");
  EXPECT_TRUE(lines[17].starts_with(R"({"end":)")) << lines[17];
}

TEST(RecordingTest, ARunThatStoppedEarlyReplaysAsFarAsItGoes) {
  testsupport::TemporaryDirectory folder;
  const std::filesystem::path file = folder.Path() / "crashed.jsonl";
  {
    RecordingWriter writer(file, SampleHeader());
    // The writer is destroyed without Finish, so the file has no end line, as after a crash.
    for (const RecordedFrame& frame : SampleFrames()) writer.Add(frame);
  }
  const Recording read = Recording::Load(file);
  EXPECT_FALSE(read.GetEnd().has_value());
  // Of the 316 frames added, the test asks only for more than 100, so it does not settle how many
  // of the last ones reach the file.
  EXPECT_GT(read.FrameCount(), 100) << "every line written before the stop";

  // A last line that only lost its line break is still whole.
  std::string text = TextOf(file);
  // Removes only the final line break. A last line that is whole JSON still counts, while one that
  // ends inside its JSON is refused as cut off.
  text.pop_back();
  EXPECT_EQ(Recording::Parse(text, "crashed.jsonl").FrameCount(), read.FrameCount());
}

TEST(RecordingTest, AFileThatCannotBeWrittenIsReportedAndNothingStops) {
  testsupport::TemporaryDirectory folder;
  // The path is the folder itself, which exists but cannot be opened as a file for writing. The
  // constructor must keep the message for Failure() and not throw.
  RecordingWriter writer(folder.Path(), SampleHeader());
  EXPECT_NE(writer.Failure().find(folder.Path().string() + ": cannot be opened for writing"), std::string::npos)
      << writer.Failure();
  // After a failed open, Add and Finish must still return normally, so that the game goes on
  // without its recording.
  writer.Add(RecordedFrame{});
  writer.Finish({});
}

TEST(RecordingTest, AFileThatIsNotThereOrNoFileIsNamed) {
  testsupport::TemporaryDirectory folder;
  const std::filesystem::path pipe = folder.Path() / "pipe";
  // Opening a named pipe for reading waits until someone writes to it, so Load has to look at the
  // kind of file before it opens it, or this test would hang.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // The missing file fails on opening. The pipe and /dev/zero do exist and are refused for their
  // kind; reading /dev/zero to its end would never finish.
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {"no such recording.jsonl", "no such recording.jsonl: cannot be opened for reading"},
      {pipe, pipe.string() + ": is not a regular file: expected a recording"},
      {"/dev/zero", "/dev/zero: is not a regular file: expected a recording"}};
  for (const auto& [file, message] : cases) {
    try {
      (void)Recording::Load(file);
      // Reached only if Load returns, so a file accepted by mistake fails the test as surely as a
      // wrong message.
      ADD_FAILURE() << "loaded " << file;
    } catch (const platform::LoadError& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
  // The writer needs the same check, since opening a pipe for writing waits for a reader.
  RecordingWriter writer(pipe, SampleHeader());
  EXPECT_EQ(writer.Failure(), pipe.string() + ": is a named pipe or a socket: expected a file to write the recording into")
      << "opening it would wait for a reader";
}

// A header with nothing in it but what it must have.
constexpr const char* kHeader =
    R"({"sniper":"recording","version":1,"seed":5,"scene":"start","screen":[1080,1920],"settings":{},"journal":0,)"
    R"("store":{},"assets":{"hash":"cbf29ce484222325","files":{}}})"
    "\n";

// A recording's whole text and the exact message its refusal must carry, including file name, line
// and place.
struct BadFile {
  std::string text;
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup and shows a failing case by its text; without
// it the struct would be printed as raw bytes.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.text; }

class RecordingErrorTest : public testing::TestWithParam<BadFile> {};

// The whole message is compared, so a change of wording in the reader must be made in the cases
// below too. The name passed to Parse is only a label, as no file is opened.
TEST_P(RecordingErrorTest, NamesTheFileTheLineAndWhatWasExpected) {
  const BadFile& bad = GetParam();
  try {
    (void)Recording::Parse(bad.text, "session.jsonl");
    ADD_FAILURE() << "accepted " << bad.text;
  } catch (const platform::LoadError& error) {
    EXPECT_EQ(std::string(error.what()), bad.message);
    EXPECT_EQ(error.File(), "session.jsonl");
  }
}

std::string After(const std::string& lines) { return std::string(kHeader) + lines; }

// Checks run in a set order, and some texts rely on it: the header with seed -1 also lacks a
// scene, but the seed is reported. The 20 open brackets are refused for depth, not as broken JSON.
// A text without a final line break is reported as cut off, so the "\n" matters in the others.
// Numbers sit just past their limits where they can: 2147483648 for an int, 0 for a count of idle
// frames. Cases with a good line first prove that the line number moves on to 3 or 4.
INSTANTIATE_TEST_SUITE_P(
    Recording, RecordingErrorTest,
    testing::Values(
        BadFile{"", "session.jsonl: empty: expected a recording's header line first"},
        BadFile{
            R"({"events":[]})"
            "\n",
            R"(session.jsonl: line 1: /events: unknown key "events"; a recording's header has the keys Recording.h describes)"},
        BadFile{
            R"({"sniper":"script"})"
            "\n",
            R"(session.jsonl: line 1: expected a recording's header, {"sniper":"recording","version":1,...}, got {"sniper":"script"})"},
        BadFile{R"({"sniper":"recording","version":2})"
                "\n",
                R"(session.jsonl: line 1: /version: expected version 1 (this game reads no other), got 2)"},
        BadFile{R"({"sniper":"recording","version":1,"seed":-1})"
                "\n",
                R"(session.jsonl: line 1: /seed: expected a seed, a whole number from 0 to 4294967295, got -1)"},
        BadFile{R"({"sniper":"recording","version":1,"seed":5})"
                "\n",
                R"(session.jsonl: line 1: /scene: missing: expected the first scene's name)"},
        BadFile{
            R"({"sniper":"recording","version":1,"seed":5,"scene":"start","screen":[1080,-5])",
            R"(session.jsonl: line 1: cut off: the file ends inside this line (expected a whole JSON object); the file was truncated, and the lines before this one are whole)"},
        BadFile{R"({"sniper":"recording","version":1,"seed":5,"scene":"start","screen":[1080,-5]})"
                "\n",
                R"(session.jsonl: line 1: /screen/1: expected pixels, a whole number from 0 to 16384, got -5)"},
        BadFile{
            R"({"sniper":"recording","version":1,"seed":5,"scene":"start","screen":[1080,1920],"settings":{},)"
            R"("journal":0,"store":{"levelN":{"kind":"int","value":2147483648}}})"
            "\n",
            R"(session.jsonl: line 1: /store/levelN/value: expected an int, a whole number from -2147483648 to 2147483647, got 2147483648)"},
        BadFile{R"({"sniper":"recording","version":1,"seed":5,"scene":"start","screen":[1080,1920],"settings":{},)"
                R"("journal":9223372036854775807})"
                "\n",
                R"(session.jsonl: line 1: /journal: expected a line number, a whole number from 0 to 9007199254740991, got 9223372036854775807)"},
        BadFile{R"({"sniper":"recording","version":1,"seed":5,"scene":"start","screen":[1080,1920],"settings":{},)"
                R"("journal":0,"store":{"money":{"kind":"long","value":2}}})"
                "\n",
                R"(session.jsonl: line 1: /store/money/kind: expected "int", "float" or "string", got "long")"},
        BadFile{
            R"({"sniper":"recording","version":1,"seed":5,"scene":"start","screen":[1080,1920],"settings":{},)"
            R"("journal":0,"store":{},"assets":{"hash":"0000000000000000","files":{}}})"
            "\n",
            R"(session.jsonl: line 1: /assets/hash: is 0000000000000000 but the files listed hash to cbf29ce484222325: expected the two to agree; the header is damaged)"},
        BadFile{After("{\"idle\":3}\n"),
                R"(session.jsonl: line 2: /dt: missing: the first frame line states the real seconds of its frames)"},
        BadFile{After("{\"dt\":0.5,\"idle\":3}\n"),
                R"(session.jsonl: line 2: /dt: expected the real seconds of a frame, from 0 to 0.333333, got 0.5)"},
        BadFile{After("{\"dt\":\"fast\",\"idle\":3}\n"),
                R"(session.jsonl: line 2: /dt: expected a number of real seconds, got "fast")"},
        BadFile{
            After("{\"dt\":0.02,\"idle\":0}\n"),
            R"(session.jsonl: line 2: /idle: expected a number of frames, a whole number from 1 to 1000000, got 0)"},
        BadFile{
            After("{\"dt\":0.02,\"idle\":2.5}\n"),
            R"(session.jsonl: line 2: /idle: expected a number of frames, a whole number from 1 to 1000000, got 2.5)"},
        BadFile{
            After("{\"dt\":0.02,\"idle\":1,\"in\":[[\"key\",\"Q\"]]}\n"),
            R"(session.jsonl: line 2: expected exactly one of "idle", "in" and "moves", got {"dt":0.02,"idle":1,"in":[["key","Q"]]})"},
        BadFile{After("{\"dt\":0.02}\n"),
                R"(session.jsonl: line 2: expected exactly one of "idle", "in" and "moves", got {"dt":0.02})"},
        BadFile{
            After("{\"dt\":0.02,\"idel\":1}\n"),
            R"(session.jsonl: line 2: /idel: unknown key "idel"; a frame line has "idle", "in" or "moves", and may have "dt", "screen", "focus" and "minimised")"},
        BadFile{After("{\"dt\":0.02,\"idle\":1}\n{\"in\":[[\"tap\",1,2]]}\n"),
                R"(session.jsonl: line 3: /in/0/0: expected "down", "move", "up" or "key", got "tap")"},
        BadFile{After("{\"dt\":0.02,\"in\":[[\"down\",1]]}\n"),
                R"(session.jsonl: line 2: /in/0: expected ["down", x, y], got ["down",1])"},
        BadFile{After("{\"dt\":0.02,\"in\":[[\"up\",1,\"top\"]]}\n"),
                R"(session.jsonl: line 2: /in/0/2: expected a number of reference pixels, got "top")"},
        BadFile{After("{\"dt\":0.02,\"in\":[[\"key\",\"Enter\"]]}\n"),
                R"(session.jsonl: line 2: /in/0/1: expected a key name ("Escape", "Q", "F1" or "Back"), got "Enter")"},
        BadFile{After("{\"dt\":0.02,\"in\":[]}\n"),
                R"(session.jsonl: line 2: /in: expected the frame's reports, a list of one or more, got [])"},
        BadFile{After("{\"dt\":0.02,\"moves\":[[1,2],[3]]}\n"),
                R"(session.jsonl: line 2: /moves/1: expected [x, y] in reference pixels, got [3])"},
        BadFile{After("{\"dt\":0.02,\"focus\":\"no\",\"idle\":1}\n"),
                R"(session.jsonl: line 2: /focus: expected true or false, got "no")"},
        BadFile{After("{\"dt\":0.02,\"idle\":1}\n[1,2]\n"),
                R"(session.jsonl: line 3: expected a JSON object, got [1,2])"},
        BadFile{
            After("{\"dt\":0.02,\"idle\":1}\n{\"idle\":1,}\n"),
            R"(session.jsonl: line 3: not valid JSON at column 11: syntax error while parsing object key - unexpected '}'; expected string literal)"},
        BadFile{After("{\"dt\":0.02,\"idle\":1}\n{\"dt\":1e999,\"idle\":1}\n"),
                R"(session.jsonl: line 3: not valid JSON: number overflow parsing '1e999')"},
        BadFile{After("{\"dt\":0.02,\"in\":" + std::string(20, '[') + "\n"),
                R"(session.jsonl: line 2: nested deeper than 16 lists and objects: expected a recording's line)"},
        BadFile{
            After("{\"dt\":0.02,\"idle\":1}\n{\"moves\":[[1,2],[3,"),
            R"(session.jsonl: line 3: cut off: the file ends inside this line (expected a whole JSON object); the file was truncated, and the lines before this one are whole)"},
        BadFile{
            After("{\"dt\":0.02,\"idle\":4}\n{\"end\":{\"frames\":5,\"realTime\":0.08,\"store\":{}}}\n"),
            R"(session.jsonl: line 3: /end/frames: counts 5 frames, but the lines before it hold 4: expected the two to agree; lines are missing)"},
        BadFile{
            After("{\"dt\":0.02,\"idle\":4}\n{\"end\":{\"frames\":4,\"realTime\":0.08,\"store\":{}}}\n{\"idle\":1}\n"),
            R"(session.jsonl: line 4: a line after the end line: expected the file to end there)"},
        BadFile{After("{\"dt\":0.02,\"idle\":4}\n{\"end\":{\"frames\":4,\"store\":{}}}\n"),
                R"(session.jsonl: line 3: /end/realTime: missing: expected the real seconds played)"}));

}  // namespace
}  // namespace app
