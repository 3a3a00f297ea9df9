/*
 * Calls the program's entry point inside the test process with made-up argument lists, then checks
 * the exit status and what was written to the two streams. Each test starts from a fresh folder
 * holding one small scene; Run builds argv and collects the output, and RunGame puts the headless
 * options in front. Tests about stored values make several runs on the same data folder, so that a
 * later run reads what an earlier one saved. The streams are emptied before each run, so a check
 * sees the latest run's output only.
 */
#include "app/CommandLine.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TemporaryDirectory.h"

namespace app {
namespace {

class CommandLineTest : public ::testing::Test {
 protected:
  // The folders have to be made before the first Write, because an ofstream does not create
  // missing directories. The members declared further down are already initialised when this body
  // runs.
  CommandLineTest() {
    std::filesystem::create_directories(folder_ / "assets" / "scenes");
    Write("assets/scenes/yard.json", R"({"objects": [{"name": "Rig", "children": [{"name": "Camera"}]}]})");
  }

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next run reads it. A file that cannot be opened gives no error here.
  void Write(const std::string& relative, const std::string& text) { std::ofstream(folder_ / relative) << text; }
  [[nodiscard]] std::string At(const std::string& relative) const { return (folder_ / relative).string(); }

  // Takes the list by value so that it can put the program's name first. The insertion must come
  // before argv is filled: the pointers lead into these strings, and a later change to the vector
  // could leave them dangling.
  int Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "sniper");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    out_.str({});
    err_.str({});
    return CommandLine::Main(static_cast<int>(argv.size()), argv.data(), out_, err_);
  }

  // A headless run on the test's own assets and data folder.
  int RunGame(std::vector<std::string> arguments) {
    // The caller's arguments follow these, so a test names only what it is about. The fixed seed
    // and the test's own folders keep runs repeatable and apart from the user's data.
    std::vector<std::string> all = {"--headless", "--seed", "1", "--data-dir", At("data"), "--assets", At("assets")};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return Run(all);
  }

  // Must stay above folder_, which is initialised from it; members are initialised in the order
  // they are declared.
  testsupport::TemporaryDirectory temporary_;
  std::filesystem::path folder_ = temporary_.Path();
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(CommandLineTest, BadUsageExitsTwoSayingWhatWasWrong) {
  struct Case {
    std::vector<std::string> arguments;
    std::string saying;
  };
  // Each text is a fragment of the expected message: sometimes just the option at fault, sometimes
  // the rule and the value given.
  const std::vector<Case> cases = {
      {{"--headless", "--fly"}, "--fly"},
      {{"--headless", "--dt", "0"}, "--dt"},
      {{"--headless", "--frames", "many"}, "--frames"},
      {{"--headless", "--script", "no-such-file.json"}, "no-such-file.json"},
      {{"--headless", "--setting", "mediation.fillRate"}, "expected NAME=VALUE, got mediation.fillRate"},
      {{"--headless", "--setting", "ReducedMotion=yes"}, "ReducedMotion: expected 0 or 1, got yes"},
      {{"--headless", "--setting", "ColorBlindMarkers=2"}, "ColorBlindMarkers: expected 0 or 1, got 2"},
      {{"store", "wipe"}, "expected 'dump', 'get KEY' or 'set KEY int|float|string VALUE'"},
      {{"store", "get"}, "expected 'dump'"},
      {{"--headless", "--levels", "5"}, "--levels requires --bot"},
      {{"--headless", "--expect-win"}, "--expect-win requires --bot"},
      {{"--headless", "--bot", "--levels", "0"}, "--levels: expected a number of levels, 1 or more, got 0"},
      {{"--headless", "--bot", "--script", At("aim.json")}, "--script excludes --bot"},
  };
  // The script is valid, so the last case can fail only because --script and --bot are given
  // together. At merely builds the path, so writing the file after the table is soon enough.
  Write("aim.json", R"({"events": []})");
  for (const Case& bad : cases) {
    EXPECT_EQ(Run(bad.arguments), 2) << bad.arguments.back();
    EXPECT_NE(err_.str().find(bad.saying), std::string::npos) << err_.str();
  }
}

TEST_F(CommandLineTest, AFirstSceneOrScriptThatCannotBeUsedExitsTwo) {
  EXPECT_EQ(RunGame({"--scene", "nowhere", "--frames", "1"}), 2);
  EXPECT_NE(err_.str().find("scenes/nowhere.json"), std::string::npos) << err_.str();

  // The file parses as JSON but holds an unknown pointer action, so the message has to lead to the
  // field inside the script, not just to the file.
  Write("broken.json", R"({"events": [{"pointer": "sideways", "x": 0, "y": 0}]})");
  EXPECT_EQ(RunGame({"--scene", "yard", "--script", At("broken.json")}), 2);
  EXPECT_NE(err_.str().find("/events/0/pointer"), std::string::npos) << err_.str();
}

TEST_F(CommandLineTest, HeadlessRunDumpsTheTreeAtExit) {
  ASSERT_EQ(RunGame({"--scene", "yard", "--frames", "3", "--dump-tree"}), 0) << err_.str();
  const std::string tree = out_.str();
  EXPECT_NE(tree.find("scene yard"), std::string::npos) << tree;
  EXPECT_NE(tree.find("Rig/Camera  active=true"), std::string::npos) << tree;
}

// No --frames is given: the end of the script is what ends the run, and if it did not, this test
// would hang.
TEST_F(CommandLineTest, AScriptRunEndsWhenTheScriptIsDone) {
  Write("tap.json", R"({"events": [{"pointer": "down", "x": 540, "y": 960, "at": 0.5}, {"wait": 0.25},
                                    {"pointer": "up", "x": 540, "y": 960}]})");
  EXPECT_EQ(RunGame({"--scene", "yard", "--script", At("tap.json")}), 0) << err_.str();
}

// ReducedMotion is given twice and the later value, 0, is the one stored. mediation.fillRate is
// accepted by the same option but is absent from the dump, since it is a service setting and not a
// player's.
TEST_F(CommandLineTest, APlayerSettingOnTheCommandLineIsStoredForThisAndLaterRuns) {
  ASSERT_EQ(RunGame({"--scene", "yard", "--frames", "1", "--setting", "ReducedMotion=1", "--setting",
                     "ColorBlindMarkers=1", "--setting", "ReducedMotion=0", "--setting", "mediation.fillRate=0.5"}),
            0)
      << err_.str();
  ASSERT_EQ(Run({"store", "dump", "--data-dir", At("data")}), 0);
  EXPECT_EQ(out_.str(),
            "{\"ColorBlindMarkers\":{\"kind\":\"int\",\"value\":1},"
            "\"ReducedMotion\":{\"kind\":\"int\",\"value\":0}}\n");
}

// The kind is stored with the value: levelN comes back as a bare 7 and own as quoted text. A word
// given for an int is refused with status 2.
TEST_F(CommandLineTest, StoreSubcommandsReadWhatTheyWrote) {
  const std::string data = At("data");
  ASSERT_EQ(Run({"store", "set", "levelN", "int", "7", "--data-dir", data}), 0) << err_.str();
  ASSERT_EQ(Run({"store", "set", "own", "string", "1:0:1", "--data-dir", data}), 0) << err_.str();
  ASSERT_EQ(Run({"store", "get", "levelN", "--data-dir", data}), 0);
  EXPECT_EQ(out_.str(), "7\n");
  ASSERT_EQ(Run({"store", "dump", "--data-dir", data}), 0);
  EXPECT_EQ(out_.str(),
            "{\"levelN\":{\"kind\":\"int\",\"value\":7},\"own\":{\"kind\":\"string\",\"value\":\"1:0:1\"}}\n");
  EXPECT_EQ(Run({"store", "set", "levelN", "int", "seven", "--data-dir", data}), 2);
}

// The two objects are broken in different ways, so finding both shows that the check goes on after
// the first problem. A missing name is reported at the place where it should have been.
TEST_F(CommandLineTest, CheckAssetsReportsEveryProblemWithFileAndPointer) {
  Write("assets/scenes/bad.json", R"({"objects": [{"name": "A", "layer": 40}, {"tag": "B"}]})");
  EXPECT_EQ(Run({"check-assets", "--assets", At("assets")}), 2);
  EXPECT_NE(err_.str().find("scenes/bad.json: /objects/0/layer"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("scenes/bad.json: /objects/1/name"), std::string::npos) << err_.str();
  EXPECT_NE(out_.str().find("2 problems"), std::string::npos) << out_.str();
}

// Neither run names an asset folder or a scene, so both use the defaults; the second also starts
// the game on them for two frames.
TEST_F(CommandLineTest, TheGamesOwnAssetsAreClean) {
  EXPECT_EQ(Run({"check-assets"}), 0) << err_.str();
  ASSERT_EQ(Run({"--headless", "--seed", "1", "--data-dir", At("data"), "--frames", "2"}), 0) << err_.str();
}

}  // namespace
}  // namespace app
