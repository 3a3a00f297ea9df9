// From the command line, headless, on a fresh data folder: the start screen's
// button takes the player into level 1, and the level's start is on record.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "flow/ScenesManager.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

// Each Run is a complete run of the program inside the test process. The data folder is what
// carries over from one run to the next, so the tests can treat a second run as a restart.
class SpineRunTest : public testing::Test {
 protected:
  // Puts the program name first, as a real argv has it. The pointers are taken only after that
  // insertion, because they point into the strings of the vector and would not survive a later
  // change to it.
  int Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "sniper");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    // Both streams are emptied first, so after a call they hold the output of that run alone. The
    // store dump below is parsed from out_ and relies on this.
    out_.str("");
    err_.str("");
    return CommandLine::Main(static_cast<int>(argv.size()), argv.data(), out_, err_);
  }
  // Nothing here creates this subfolder, so the first run has to start without one. The script and
  // the log lie beside it, not in it.
  [[nodiscard]] std::string Data() const { return (folder_.Path() / "data").string(); }
  // Starts the game, presses start and plays on into level 1.
  int PlayIntoLevelOne(const std::string& log) {
    // The click comes at 1.5 s of a 6 s run, which leaves about 4.5 s for level 1 to load and
    // report its start.
    const std::string script =
        folder_.Write("start.json", R"({"events": [{"click": "Level0.StartGame", "at": 1.5}]})").string();
    return Run({"--headless", "--seed", "3", "--data-dir", Data(), "--script", script, "--seconds", "6", "--log", log});
  }
  // Reads the journal as one JSON object a line and keeps the level starts in file order. A
  // missing journal gives an empty list, so the size checks fail cleanly, while a malformed line
  // makes parse throw and fails the test.
  [[nodiscard]] std::vector<nlohmann::json> LevelStarts() const {
    std::ifstream journal(std::filesystem::path(Data()) / "analytics.jsonl");
    std::vector<nlohmann::json> starts;
    for (std::string line; std::getline(journal, line);) {
      const nlohmann::json event = nlohmann::json::parse(line);
      if (event["name"] == "level_start") starts.push_back(event);
    }
    return starts;
  }

  testsupport::TemporaryDirectory folder_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(SpineRunTest, PressingStartReachesLevelOneAndRecordsItsStart) {
  const std::string log = (folder_.Path() / "run.log").string();
  ASSERT_EQ(PlayIntoLevelOne(log), 0) << err_.str();
  EXPECT_FALSE(ScenesManager::scenesManager) << "the run's statics go with its world";
  EXPECT_EQ(ScenesManager::levelNumberCurrent, 0);

  std::stringstream logged;
  logged << std::ifstream(log).rdbuf();
  EXPECT_THAT(logged.str(),
              testing::HasSubstr("Analytics - LevelStart: currentLevel: 1 levelName: 1 totalLevelsPlayed: 1 "
                                 "levelLoop: 0 levelDiff: easy levelRandom: False"));

  // The parameters are an array of name, type and value triples, so this comparison pins their
  // order and types as well as their values.
  const std::vector<nlohmann::json> starts = LevelStarts();
  ASSERT_EQ(starts.size(), 1U);
  EXPECT_EQ(starts[0]["params"], nlohmann::json::parse(R"([["level","int",1],["level_name","int",1],
      ["level_count","int",1],["level_diff","string","easy"],["level_loop","int",0],["level_random","bool",false]])"));

  // Reads the store back through the program itself, after the game run has ended, so the counters
  // must have reached the disk.
  ASSERT_EQ(Run({"store", "dump", "--data-dir", Data()}), 0) << err_.str();
  const nlohmann::json stored = nlohmann::json::parse(out_.str());
  EXPECT_EQ(stored["Analytics_TotalLevelStartCounter"], nlohmann::json::parse(R"({"kind":"int","value":1})"));
  EXPECT_EQ(stored["Analytics_LevelIncrementalNumber"], nlohmann::json::parse(R"({"kind":"int","value":1})"));
  EXPECT_EQ(stored["Analytics_LevelPreviousNumber"], nlohmann::json::parse(R"({"kind":"int","value":1})"));
}

// Only level_count moves, from 1 to 2. The level, its name and the loop stay as they were, since
// no level was finished in between.
TEST_F(SpineRunTest, PlayingLevelOneAgainAfterARestartIsOneMoreStartOfTheSameLevel) {
  const std::string log = (folder_.Path() / "run.log").string();
  ASSERT_EQ(PlayIntoLevelOne(log), 0) << err_.str();
  ASSERT_EQ(PlayIntoLevelOne(log), 0) << err_.str();

  const std::vector<nlohmann::json> starts = LevelStarts();
  ASSERT_EQ(starts.size(), 2U);
  EXPECT_EQ(starts[1]["params"], nlohmann::json::parse(R"([["level","int",1],["level_name","int",1],
      ["level_count","int",2],["level_diff","string","easy"],["level_loop","int",0],["level_random","bool",false]])"));
  EXPECT_GT(starts[1]["seq"], starts[0]["seq"]) << "the journal's numbering goes on across runs";
}

}  // namespace
}  // namespace app
