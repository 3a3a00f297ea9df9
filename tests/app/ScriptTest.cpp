/*
 * Checks how script JSON becomes a list of events, and how bad input is reported. Parsing takes a
 * JSON value and a file name used for messages; loading reads a file and leads to the same errors.
 * A failure is a LoadError made of the file, a JSON pointer to the offending value and the
 * problem. The large table pins the exact text of these messages, and the later tests cover the
 * parsed fields and real files on disk.
 */
#include "app/Script.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/LoadError.h"

namespace app {
namespace {

using Kind = ScriptEvent::Kind;
using ::testing::HasSubstr;

// One rejected script and the whole message expected for it, file name included.
struct BadScript {
  const char* text;
  const char* message;
};

// Makes GoogleTest name a failing case by its script text, not by the addresses of its two
// pointers.
void PrintTo(const BadScript& bad, std::ostream* out) { *out << bad.text; }

class ScriptErrorTest : public testing::TestWithParam<BadScript> {};

TEST_P(ScriptErrorTest, NamesFilePointerAndExpectation) {
  const BadScript& bad = GetParam();
  try {
    (void)Script::Parse(nlohmann::json::parse(bad.text), "run.json");
    // Reached only if Parse returns. An exception of another type passes the catch below, and
    // GoogleTest reports it as a failure.
    ADD_FAILURE() << "accepted " << bad.text;
  } catch (const platform::LoadError& error) {
    // Compared in full, so rewording a message in the parser means changing its row in the table
    // too.
    EXPECT_EQ(std::string(error.what()), bad.message);
    EXPECT_EQ(error.File(), "run.json");
  }
}

// A message reads file, pointer, problem, and the pointer drops out when the root itself is wrong,
// as in the first row. A missing member is still pointed at by the place it would have, such as
// /events/0/y. The value -1e300 is a valid JSON number but far outside the range of a float, so it
// is refused like a non-number. In the last row the slash of "a/b" is escaped as ~1 in the
// pointer, while the quoted key stays as written.
INSTANTIATE_TEST_SUITE_P(
    Script, ScriptErrorTest,
    testing::Values(
        BadScript{R"([])", R"(run.json: expected a script object {"events":[...]}, got [])"},
        BadScript{R"({})", R"(run.json: /events: missing: expected an array of events)"},
        BadScript{R"({"events":{}})", R"(run.json: /events: expected an array of events, got {})"},
        BadScript{R"({"events":[],"speed":2})", R"(run.json: /speed: unknown key "speed"; a script has only "events")"},
        BadScript{R"({"events":[5]})", R"(run.json: /events/0: expected an event object, got 5)"},
        BadScript{R"({"events":[{}]})",
                  R"(run.json: /events/0: expected an event with one of "pointer", "key", "release", "wait", "click" or "aim", got {})"},
        BadScript{R"({"events":[{"wait":1},{"pointr":"down","x":1,"y":2}]})",
                  R"(run.json: /events/1/pointr: unknown key "pointr"; an event has one of "pointer", "key", "release", "wait", "click" or "aim", and may have "at")"},
        BadScript{R"({"events":[{"wait":1,"key":"Q"}]})",
                  R"(run.json: /events/0: has both "key" and "wait"; an event does one thing)"},
        BadScript{R"({"events":[{"pointer":"left","x":1,"y":2}]})",
                  R"(run.json: /events/0/pointer: expected "down", "move" or "up", got "left")"},
        BadScript{R"({"events":[{"wait":0},{"wait":0},{"wait":0},{"pointer":"down","x":"left","y":2}]})",
                  R"(run.json: /events/3/x: expected a number of pixels, got "left")"},
        BadScript{R"({"events":[{"pointer":"move","x":1}]})",
                  R"(run.json: /events/0/y: missing: a pointer event needs a number of pixels here)"},
        BadScript{R"({"events":[{"pointer":"up","x":true,"y":2}]})",
                  R"(run.json: /events/0/x: expected a number of pixels, got true)"},
        BadScript{R"({"events":[{"pointer":"down","x":0,"y":-1e300}]})",
                  R"(run.json: /events/0/y: expected a number of pixels, got -1e+300)"},
        BadScript{R"({"events":[{"key":"Q","x":1}]})", R"(run.json: /events/0/x: only a pointer event has "x")"},
        BadScript{R"({"events":[{"key":"Enter"}]})",
                  R"(run.json: /events/0/key: expected a key name ("Escape", "Q", "F1" or "Back"), got "Enter")"},
        BadScript{R"({"events":[{"key":27}]})",
                  R"(run.json: /events/0/key: expected a key name ("Escape", "Q", "F1" or "Back"), got 27)"},
        BadScript{R"({"events":[{"release":false}]})", R"(run.json: /events/0/release: expected true, got false)"},
        BadScript{R"({"events":[{"wait":-1}]})",
                  R"(run.json: /events/0/wait: expected a number of seconds, 0 or more, got -1)"},
        BadScript{R"({"events":[{"wait":"1s"}]})",
                  R"(run.json: /events/0/wait: expected a number of seconds, 0 or more, got "1s")"},
        BadScript{R"({"events":[{"key":"Q","at":-0.5}]})",
                  R"(run.json: /events/0/at: expected a number of seconds, 0 or more, got -0.5)"},
        BadScript{R"({"events":[{"click":""}]})",
                  R"(run.json: /events/0/click: expected a selector (an object path or Component.Operation), got "")"},
        BadScript{R"({"events":[{"aim":["Enemy"]}]})",
                  R"(run.json: /events/0/aim: expected a selector (an object path or a component type), got ["Enemy"])"},
        BadScript{R"({"events":[{"wait":1,"a/b":0}]})",
                  R"(run.json: /events/0/a~1b: unknown key "a/b"; an event has one of "pointer", "key", "release", "wait", "click" or "aim", and may have "at")"}));

TEST(ScriptTest, ParsesEveryKindOfEvent) {
  const Script script = Script::Parse(nlohmann::json::parse(R"({"events":[
      {"pointer":"down","x":540,"y":960.5},
      {"pointer":"move","x":600,"y":900,"at":1.5},
      {"pointer":"up","x":0,"y":0},
      {"key":"Escape"},
      {"key":"Q"},
      {"release":true},
      {"wait":0.25},
      {"click":"Level0.StartGame"},
      {"aim":"Enemy","at":3}
  ]})"),
                                      "run.json");

  EXPECT_EQ(script.FileName(), "run.json");
  const std::vector<ScriptEvent>& events = script.Events();
  // Stops the test on a wrong count, since the loop below indexes the nine expected kinds by event
  // number.
  ASSERT_EQ(events.size(), 9u);

  const Kind kinds[] = {Kind::PointerDown, Kind::PointerMove, Kind::PointerUp, Kind::Key, Kind::Key,
                        Kind::Release,     Kind::Wait,        Kind::Click,     Kind::Aim};
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].kind, kinds[i]) << i;
    // The location is the event's JSON pointer. The player's log lines quote it to say which event
    // was skipped.
    EXPECT_EQ(events[i].location, "/events/" + std::to_string(i));
  }
  EXPECT_EQ(events[0].position, glm::vec2(540.0f, 960.5f));
  // A time left out is kept apart from a time of 0: the optional stays empty.
  EXPECT_FALSE(events[0].at.has_value());
  EXPECT_EQ(events[1].position, glm::vec2(600.0f, 900.0f));
  EXPECT_EQ(events[1].at, 1.5);
  EXPECT_EQ(events[3].key, platform::Key::Escape);
  EXPECT_EQ(events[4].key, platform::Key::Q);
  EXPECT_DOUBLE_EQ(events[6].wait, 0.25);
  EXPECT_EQ(events[7].selector, "Level0.StartGame");
  EXPECT_EQ(events[8].selector, "Enemy");
  EXPECT_EQ(events[8].at, 3.0);
}

// An empty list is accepted, whereas a missing "events" member is an error in the table above.
TEST(ScriptTest, AnEmptyEventListIsAScript) {
  EXPECT_TRUE(Script::Parse(nlohmann::json::parse(R"({"events":[]})"), "empty.json").Events().empty());
}

// Writes script files into the shared temporary directory and removes them after each test,
// whether or not it passed. The names start with ScriptTest_ to keep clear of files from other
// tests.
class ScriptFileTest : public testing::Test {
 protected:
  std::filesystem::path Write(const char* name, const char* text) {
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / name;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before a test loads it.
    std::ofstream(path) << text;
    written_.push_back(path);
    return path;
  }
  void TearDown() override {
    // Removing a file that is already gone returns false and raises no error, so a test may delete
    // its own files.
    for (const auto& path : written_) std::filesystem::remove(path);
  }

 private:
  std::vector<std::filesystem::path> written_;
};

TEST_F(ScriptFileTest, LoadsAFileAndNamesItInErrors) {
  const std::filesystem::path good = Write("ScriptTest_good.json", R"({"events":[{"key":"Escape","at":2}]})");
  const Script script = Script::Load(good);
  // The name is the whole path given to Load, not just its last part.
  EXPECT_EQ(script.FileName(), good.string());
  ASSERT_EQ(script.Events().size(), 1u);
  EXPECT_EQ(script.Events()[0].kind, Kind::Key);

  const std::filesystem::path bad = Write("ScriptTest_bad.json", R"({"events":[{"wait":-2}]})");
  try {
    (void)Script::Load(bad);
    ADD_FAILURE() << "accepted a negative wait";
  } catch (const platform::LoadError& error) {
    // File and pointer can be read separately from the message, so a caller need not take its text
    // apart.
    EXPECT_EQ(error.File(), bad.string());
    EXPECT_EQ(error.Pointer(), "/events/0/wait");
  }
}

TEST_F(ScriptFileTest, UnreadableOrMalformedFilesFailWithTheFileName) {
  const std::filesystem::path broken = Write("ScriptTest_broken.json", "{\"events\":[\n  {\"wait\":1},\n]}");
  // Just a path: the file isn't created, so opening it fails.
  const std::filesystem::path missing = std::filesystem::path(testing::TempDir()) / "ScriptTest_missing.json";

  struct Case {
    std::filesystem::path path;
    const char* problem;
  };
  for (const Case& c : {Case{broken, "is not valid JSON at line 3, column 1"},
                        Case{missing, "cannot be opened for reading"}}) {
    try {
      (void)Script::Load(c.path);
      ADD_FAILURE() << "loaded " << c.path;
    } catch (const platform::LoadError& error) {
      EXPECT_EQ(error.File(), c.path.string());
      // The pointer is empty because neither failure gets as far as a parsed value that could be
      // pointed at.
      EXPECT_EQ(error.Pointer(), "");
      // A substring is enough here, which leaves the rest of the problem text free to vary.
      EXPECT_THAT(error.Problem(), HasSubstr(c.problem));
    }
  }
}

}  // namespace
}  // namespace app
