// Hostile input given to the program as a player or a tool would give it: in
// the data directory's files, in a script, in the asset folders. Each run ends
// with a clear message and the exit status the README gives, never with a
// crash. Every run is a process of its own, so that a crash fails its case
// instead of taking the test down.

#include <sys/stat.h>

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/SniperRun.h"
#include "support/TemporaryDirectory.h"

namespace {

using ::testing::HasSubstr;
using testsupport::EndedRun;

// A place a hostile value can be written: the files of one run, with `@`
// standing for the value, and how that run must end.
struct Place {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // path in the test's folder, text
  std::vector<std::string> arguments;                        // after the program's name; `@/` is the test's folder
  int status;
  const char* message;  // what the message about it starts with: the file it names, or more
};

// A hostile value and the problem every message about it gives.
struct Value {
  const char* name;
  std::string text;
  const char* problem;
};

const std::vector<Place>& Places() {
  static const std::vector<Place> places = {
      // The game must still start: the settings are left out with a log line.
      {"settings", {{"data/settings.json", R"({"mediation.fillRate": @})"}},
       {"--headless", "--frames", "3", "--data-dir", "@/data"}, 0, "settings.json"},
      {"script", {{"script.json", R"({"events": [{"wait": @}]})"}},
       {"--headless", "--data-dir", "@/data", "--script", "@/script.json"}, 2, "script.json"},
      {"scene", {{"assets/scenes/hostile.json", R"({"objects": [{"name": "A", "position": @}]})"}},
       {"--headless", "--frames", "3", "--data-dir", "@/data", "--assets", "@/assets", "--scene", "hostile"}, 2,
       "scenes/hostile.json"},
      {"prefab",
       {{"assets/prefabs/hostile.json", R"({"object": {"name": "P", "scale": @}})"},
        {"assets/scenes/holder.json", R"({"objects": [{"prefab": "hostile", "name": "P"}]})"}},
       {"--headless", "--frames", "3", "--data-dir", "@/data", "--assets", "@/assets", "--scene", "holder"}, 2,
       "prefabs/hostile.json"},
      {"clip", {{"assets/clips/hostile.json", R"({"length": @})"}}, {"check-assets", "--assets", "@/assets"}, 2,
       "clips/hostile.json"},
      {"controller", {{"assets/controllers/hostile.json", R"({"defaultState": "A", "states": @})"}},
       {"check-assets", "--assets", "@/assets"}, 2, "controllers/hostile.json"},
      {"material", {{"assets/materials/hostile.json", R"({"color": @})"}}, {"check-assets", "--assets", "@/assets"}, 2,
       "materials/hostile.json"},
      {"mesh", {{"assets/meshes/hostile.json", R"({"vertices": @, "triangles": []})"}},
       {"check-assets", "--assets", "@/assets"}, 2, "meshes/hostile.json"},
  };
  return places;
}

std::string Replaced(std::string text, const std::string& marker, const std::string& by) {
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + by.size())) {
    text.replace(at, marker.size(), by);
  }
  return text;
}

EndedRun RunWith(const Place& place, const Value& value) {
  const testsupport::TemporaryDirectory folder;
  for (const auto& [path, text] : place.files) folder.Write(path, Replaced(text, "@", value.text));
  std::vector<std::string> arguments;
  for (const std::string& argument : place.arguments) {
    arguments.push_back(Replaced(argument, "@/", folder.Path().string() + "/"));
  }
  return testsupport::RunSniperProcess(folder, arguments);
}

TEST(BadInputRunTest, AValueNoFileCanHoldEndsTheRunWithTheFileAndTheProblemOrIsLeftOutOfTheSettings) {
  const std::vector<Value> values = {
      {"beyond a double", "1e400", "holds a number too large for a double at line 1"},
      {"beyond a double, negative", "[0, -2e308, 0]", "holds a number too large for a double at line 1"},
      {"nested deeper than any stack", std::string(100000, '[') + std::string(100000, ']'),
       "nests arrays and objects more than 128 levels deep"},
  };
  for (const Value& value : values) {
    for (const Place& place : Places()) {
      const EndedRun run = RunWith(place, value);
      EXPECT_EQ(run.status, place.status) << place.name << ", " << value.name << ":\n" << run.err;
      EXPECT_THAT(run.err, HasSubstr(std::string(place.message) + ": " + value.problem))
          << place.name << ", " << value.name;
    }
  }
}

// A value of the wrong kind is shown by its first characters only, however
// long it is, and the run ends with the message.
TEST(BadInputRunTest, AMessageShowsOnlyTheStartOfAWrongValue) {
  std::string numbers = "0";
  for (int i = 1; i < 20000; ++i) numbers += "," + std::to_string(i);
  const std::vector<Place> places = {
      {"scene", {{"assets/scenes/long.json", R"({"objects": [{"name": "A", "children": {"list": [@]}}]})"}},
       {"--headless", "--frames", "3", "--data-dir", "@/data", "--assets", "@/assets", "--scene", "long"}, 2,
       R"(scenes/long.json: /objects/0/children: expected a list of objects, got {"list":[0,1,2,3,)"},
      {"script", {{"script.json", R"({"events": [[@]]})"}},
       {"--headless", "--data-dir", "@/data", "--script", "@/script.json"}, 2,
       "script.json: /events/0: expected an event object, got [0,1,2,3,"},
      {"field with a range",
       {{"assets/scenes/ranged.json",
         R"({"objects": [{"name": "C", "components": [{"type": "Camera", "fieldOfView": [@]}]}]})"}},
       {"check-assets", "--assets", "@/assets"}, 2,
       "scenes/ranged.json: /objects/0/components/0/fieldOfView: expected "},
      {"clip", {{"assets/clips/long.json", R"({"tracks": [{"path": "", "position": [[@]]}]})"}},
       {"check-assets", "--assets", "@/assets"}, 2,
       "clips/long.json: /tracks/0/position/0: expected a key [time, [x, y, z]], got [0,1,2,3,"},
  };
  for (const Place& place : places) {
    const EndedRun run = RunWith(place, {"a long list", numbers, ""});
    EXPECT_EQ(run.status, place.status) << place.name;
    EXPECT_THAT(run.err, HasSubstr(place.message)) << place.name;
    EXPECT_LT(run.err.size(), 2000u) << place.name << ":\n" << run.err.substr(0, 2000);
  }
}

// Command lines a careless or hostile caller might give. Runs that would go
// on when they should be refused are bounded by --frames, so that they end.
TEST(BadInputRunTest, HostileCommandLinesEndWithTheirExitStatusAndSayWhatWasWrong) {
  struct Case {
    std::vector<std::string> arguments;  // after the program's name; `@/` is the test's folder
    int status;
    const char* message;
  };
  const std::vector<Case> cases = {
      {{"--headless", "--script", "@/pipe.json"}, 2, "pipe.json: is not a regular file: expected a JSON file"},
      {{"--headless", "--frames", "2", "--log", "@/no/such/folder/run.log"}, 2,
       "--log: expected a file in a folder that is there (none is made), got "},
      {{"--headless", "--frames", "2", "--log", "@/pipe.json"}, 2, "--log: expected a file to write the log into, got "},
      {{"--headless", "--screenshot", "@/pipe.json"}, 2, "--screenshot: expected a file to write the PNG into, got "},
      {{"--headless", "--frames", "2", "--screenshot", "@/no/such/folder/shot.png"}, 2,
       "--screenshot: expected a file in a folder that is there (none is made), got "},
      {{"--headless", "--frames", "2", "--seconds", "nan"}, 2,
       "--seconds: expected a number of seconds, 0 or more, got nan"},
      {{"--headless", "--frames", "2", "--dt", "nan"}, 2, "--dt: expected a number of seconds above 0, got nan"},
      {{"--headless", "--frames", "2", "--at", "nan"}, 2, "--at: expected a number of seconds, 0 or more, got nan"},
      {{"--headless", "--frames", "2", "--seconds", "inf"}, 2,
       "--seconds: expected a number of seconds, 0 or more, got inf"},
      {{"--headless", "--frames", "2", "--dt", "-inf"}, 2, "--dt: expected a number of seconds above 0, got -inf"},
      {{"--headless", "--seconds", "-1"}, 2, "--seconds: expected a number of seconds, 0 or more, got -1\n"},
      {{"--headless", "--dt", "0"}, 2, "--dt: expected a number of seconds above 0, got 0\n"},
      {{"--headless", "--frames", "1e30"}, 2, "--frames: expected a whole number of frames, 0 or more, got 1e30"},
      {{"--headless", "--frames", "nan"}, 2, "--frames: expected a whole number of frames, 0 or more, got nan"},
      {{"--headless", "--frames", "2", "--seed", "nan"}, 2,
       "--seed: expected a whole number from 0 to 4294967295, got nan"},
      {{"--headless", "--frames", "2", "--seed", "4294967296"}, 2,
       "--seed: expected a whole number from 0 to 4294967295, got 4294967296"},
      {{"store", "dump"}, 1, "store: there is no store in "},
      {{"store", "get", "coins"}, 1, "store: there is no store in "},
      {{"store", "set", "name", "string", "Zo\xeb"}, 2, "store set name: value is not valid UTF-8 text"},
  };
  for (const Case& hostile : cases) {
    const testsupport::TemporaryDirectory folder;
    // A named pipe that nothing writes to: whatever opens it waits for ever.
    ASSERT_EQ(mkfifo((folder.Path() / "pipe.json").c_str(), 0600), 0);
    std::vector<std::string> arguments = {"--data-dir", (folder.Path() / "data").string()};
    for (const std::string& argument : hostile.arguments) {
      arguments.push_back(Replaced(argument, "@/", folder.Path().string() + "/"));
    }
    const EndedRun run = testsupport::RunSniperProcess(folder, arguments);
    std::string command;
    for (const std::string& argument : hostile.arguments) command += " " + argument;
    EXPECT_EQ(run.status, hostile.status) << command << ":\n" << run.err;
    EXPECT_THAT(run.err, HasSubstr(hostile.message)) << command;
  }
}

// A settings file that is a named pipe is left out like a malformed one: the game starts.
TEST(BadInputRunTest, ASettingsFileThatIsNoRegularFileIsLeftOutAndTheGameStarts) {
  const testsupport::TemporaryDirectory folder;
  std::filesystem::create_directories(folder.Path() / "data");
  ASSERT_EQ(mkfifo((folder.Path() / "data" / "settings.json").c_str(), 0600), 0);
  const EndedRun run = testsupport::RunSniperProcess(
      folder, {"--headless", "--frames", "3", "--data-dir", (folder.Path() / "data").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.err,
              HasSubstr("settings.json: is not a regular file: expected a JSON file; its settings are left out"));
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// A level played on a data directory that cannot be made: the store and the
// analytics journal each say so once, at the start, and play goes on.
TEST(BadInputRunTest, ADataDirectoryThatCannotBeWrittenIsReportedOnceAtTheStart) {
  const testsupport::TemporaryDirectory folder;
  const std::filesystem::path blocker = folder.Write("blocker", "a file where the data directory should be");
  const EndedRun run = testsupport::RunSniperProcess(
      folder, {"--headless", "--seed", "1", "--bot", "--levels", "1", "--data-dir", (blocker / "data").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("level 1 level1 "));
  EXPECT_EQ(Count(run.err, "store: "), 1U) << run.err;
  EXPECT_EQ(Count(run.err, "analytics: "), 1U) << run.err;
  EXPECT_THAT(run.err, HasSubstr("analytics: " + (blocker / "data" / "analytics.jsonl").string() +
                                 ": its folder is not there; this run's events are kept in memory only"));
  ASSERT_NE(run.err.find("LevelStart"), std::string::npos) << run.err;
  EXPECT_LT(run.err.find("analytics: "), run.err.find("LevelStart")) << "before the first level starts";
}

}  // namespace
