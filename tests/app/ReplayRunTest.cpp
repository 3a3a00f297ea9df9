// A session recorded from the command line and replayed: the replay ends
// with the recorded run's store and analytics journal, byte for byte; a
// changed input event changes that; and a recording that does not fit (damaged,
// cut off, other assets, a used data folder) is refused before anything plays.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "level/LevelTestScene.h"
#include "support/SniperRun.h"
#include "support/TemporaryDirectory.h"

namespace {

using ::testing::HasSubstr;
using testsupport::EndedRun;
using testsupport::RunSniperCommand;

// Drives the sniper command line through recording and replaying, then compares stores, journals,
// exit statuses and messages. The fixture writes a level 2 and a script of clicks and aims into a
// temporary folder. Record plays that script into session.jsonl and leaves its store and journal
// under data; Replay plays a recording into a separate folder, replay, so that both ends can be
// compared. Tests that edit a recording pass session.jsonl through Changed, so Record has to come
// first.
std::string TextOf(const std::filesystem::path& file) {
  std::stringstream text;
  // Binary mode keeps the bytes as they are on disk, which the byte-for-byte comparisons need. A
  // file that cannot be opened reads as an empty string.
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

// The line breaks are dropped, and a final one adds no empty line: "a\nb\n" gives two lines. The
// size therefore equals the number of the last line, as error messages count it.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ReplayRunTest : public testing::Test {
 protected:
  // Level 1 as the game ships it, won; level 2 one bullet short of its two
  // targets, lost, and retried.
  ReplayRunTest() {
    nlohmann::json level = nlohmann::json::parse(R"({"objects": [
      {"prefab": "level", "name": "Level",
       "overrides": {"": {"components": {"Level": {"charToKill": 2, "ammoCount": 1}}}}},
      {"name": "Ground", "position": [0, -0.5, 20], "scale": [160, 1, 160], "components": [{"type": "BoxCollider"}]}
    ]})");
    level["objects"].push_back(leveltest::TargetInstance("Left", "Left", {-7, 1, 4}));
    level["objects"].push_back(leveltest::TargetInstance("Right", "Right", {6, 1, 8}));
    // Objects 0 and 1 are the level and the ground, so the targets just pushed are 2 and 3. Each
    // gets a charID of its own.
    level["objects"][2]["overrides"][""] = {{"components", {{"Enemy", {{"charID", 0}}}}}};
    level["objects"][3]["overrides"][""] = {{"components", {{"Enemy", {{"charID", 1}}}}}};
    folder_.Write("assets/scenes/level2.json", level.dump());
    // Two aims win level 1. In level 2 the only bullet can't kill both targets, so the level is
    // lost, restarted and lost again. An aim is over once the finger lifts, while the bullet still
    // flies, so the last wait gives the final shot time to land and its loss time to reach the
    // journal.
    folder_.Write("script.json", R"({"events": [{"at": 1, "click": "Level0.StartGame"},
        {"at": 7, "aim": "Enemy"}, {"aim": "Enemy"}, {"wait": 14}, {"click": "Bonus.CloseBonusUI"},
      {"wait": 0.5}, {"click": "Level.NextLevel"},
        {"wait": 9}, {"aim": "Enemy"}, {"wait": 6}, {"click": "Level.RestartLevel"},
        {"wait": 9}, {"aim": "Enemy"}, {"wait": 3}]})");
  }

  [[nodiscard]] std::string At(const std::string& relative) const { return (folder_.Path() / relative).string(); }

  // The scripted session, recorded, from a fresh data folder.
  void Record() {
    const EndedRun run = testsupport::RunSniperToEnd(
        folder_, {"--assets", At("assets"), "--script", At("script.json"), "--record", At("session.jsonl")});
    // A fatal assertion here leaves only Record; the calling test carries on and then fails on
    // what is not there.
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.log.find("script:"), std::string::npos) << "every click and aim found its mark:\n" << run.log;
  }

  // Names no assets folder, as the recording leads the replay to it. One test can play only one
  // recording through here: afterwards the folder replay holds files, and a replay refuses such a
  // folder. A second call works when the first was refused, since that leaves no folder behind.
  [[nodiscard]] EndedRun Replay(const std::string& recording, std::vector<std::string> more = {}) const {
    std::vector<std::string> arguments{"--replay", recording, "--data-dir", At("replay"), "--log", At("replay.log")};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return RunSniperCommand(arguments);
  }

  // Uses EXPECT because a fatal assertion can't be used in a function that returns a value.
  [[nodiscard]] static std::string StoreDump(const std::string& data) {
    const EndedRun dump = RunSniperCommand({"store", "dump", "--data-dir", data});
    EXPECT_EQ(dump.status, 0) << dump.err;
    return dump.out;
  }

  // The recording with `change` made to its text.
  [[nodiscard]] std::string Changed(const std::string& name, const std::function<std::string(std::string)>& change) {
    // Written under another name, so session.jsonl stays as recorded and can still be compared
    // with.
    return folder_.Write(name, change(TextOf(At("session.jsonl")))).string();
  }

  // GoogleTest builds a new fixture for each test, so no test sees another's data or replay
  // folder.
  testsupport::TemporaryDirectory folder_;
};

TEST_F(ReplayRunTest, AReplayEndsWithTheRecordedStoreAndJournalByteForByte) {
  Record();
  const std::string journal = TextOf(At("data/analytics.jsonl"));
  std::vector<std::string> results;
  for (const std::string& line : LinesOf(journal)) {
    const nlohmann::json event = nlohmann::json::parse(line);
    // The third element of a parameter is its value. The level is a number, so dump() turns 1 into
    // "1" without quotes; the result of level_finish is text and is taken as it is.
    if (event["name"] == "level_start") results.push_back("start " + event["params"][0][2].dump());
    if (event["name"] == "level_finish") results.push_back(event["params"][6][2].get<std::string>());
  }
  // The restart reports the loss once more, as the lose screen's retry does.
  ASSERT_EQ(results, (std::vector<std::string>{"start 1", "win", "start 2", "lose", "lose", "start 2", "lose"}))
      << journal;

  const EndedRun replay = Replay(At("session.jsonl"));
  ASSERT_EQ(replay.status, 0) << replay.err;
  EXPECT_THAT(replay.err, HasSubstr("frames played; the store ends as recorded"));
  EXPECT_EQ(StoreDump(At("replay")), StoreDump(At("data")));
  EXPECT_EQ(TextOf(At("replay/analytics.jsonl")), journal);
}

TEST_F(ReplayRunTest, AReplayStartsFromTheRecordedStoreAndNumbersTheJournalOnFromTheRecordedRun) {
  // One value of each kind, two of them easy to spoil on the way through the recording: 0.1 has no
  // exact binary form, and the quotes in the name need escaping.
  for (const std::vector<std::string>& set : {std::vector<std::string>{"money", "int", "100"},
                                              {"ratio", "float", "0.1"},
                                              {"name", "string", "Ann \"the\" 2nd"}}) {
    const EndedRun stored = RunSniperCommand({"store", "set", set[0], set[1], set[2], "--data-dir", At("data")});
    ASSERT_EQ(stored.status, 0) << stored.err;
  }
  const std::string earlier = R"({"seq":41,"service":"social","name":"game_start"})"
                              "\n";
  // Has to be in place before Record, so that the recorded run finds a journal ending at 41 and
  // goes on at 42.
  folder_.Write("data/analytics.jsonl", earlier);
  Record();

  const EndedRun replay = Replay(At("session.jsonl"));
  ASSERT_EQ(replay.status, 0) << replay.err;
  EXPECT_EQ(StoreDump(At("replay")), StoreDump(At("data")));
  EXPECT_THAT(StoreDump(At("replay")), HasSubstr(R"("money":{"kind":"int","value":125})")) << "100 and level 1's 25";
  const std::string recorded = TextOf(At("data/analytics.jsonl"));
  ASSERT_TRUE(recorded.starts_with(earlier));
  // The replay's folder starts without a journal, so the earlier line is missing there, yet its
  // own lines still count from 42. Only the part after that line can be equal.
  EXPECT_EQ(TextOf(At("replay/analytics.jsonl")), recorded.substr(earlier.size()));
  EXPECT_TRUE(TextOf(At("replay/analytics.jsonl")).starts_with(R"({"seq":42,)"));
}

TEST_F(ReplayRunTest, OneChangedInputEventChangesTheOutcome) {
  Record();
  // The start button's press moved to the top of the screen, where nothing is.
  const std::string changed = Changed("changed.jsonl", [](std::string text) {
    // The first press in the recording is the script's first click, StartGame. The + 1 takes in
    // the closing bracket: in ["down",1,2] it stands at offset 11, so 12 characters are replaced.
    const std::size_t press = text.find(R"(["down",)");
    return text.replace(press, text.find(']', press) - press + 1, R"(["down",540,1900])");
  });
  ASSERT_NE(TextOf(changed), TextOf(At("session.jsonl")));

  const EndedRun replay = Replay(changed);
  // Status 1 means the replay played but ended differently; a recording refused before playing
  // gives 2.
  EXPECT_EQ(replay.status, 1) << replay.err;
  EXPECT_THAT(replay.err, HasSubstr("the store ends otherwise than recorded:\n"));
  // Without the start button level 1 is never won, so its 25 is never paid and the store has no
  // money entry at all.
  EXPECT_THAT(replay.err, HasSubstr("  money is missing, recorded 25\n"));
  EXPECT_NE(StoreDump(At("replay")), StoreDump(At("data")));
  EXPECT_NE(TextOf(At("replay/analytics.jsonl")), TextOf(At("data/analytics.jsonl")));
}

TEST_F(ReplayRunTest, AReplayPlaysInATemporaryDataFolderRemovedAfterwards) {
  Record();
  // Not through Replay, which would name a data folder. The log lies outside the temporary one, so
  // it outlives it and shows that the game was played.
  const EndedRun replay = RunSniperCommand({"--replay", At("session.jsonl"), "--log", At("replay.log")});
  ASSERT_EQ(replay.status, 0) << replay.err;
  std::smatch folder;
  ASSERT_TRUE(std::regex_search(replay.err, folder, std::regex("its data folder is (.*), removed afterwards")))
      << replay.err;
  EXPECT_FALSE(std::filesystem::exists(folder[1].str())) << folder[1];
  EXPECT_THAT(TextOf(At("replay.log")), HasSubstr("Analytics - LevelWin: currentLevel: 1"));
}

TEST_F(ReplayRunTest, ARunCutShortByACrashReplaysAsFarAsItWent) {
  Record();
  // What a crash leaves: the lines written so far, with no end line.
  const std::string crashed = Changed("crashed.jsonl", [](std::string text) {
    std::vector<std::string> lines = LinesOf(text);
    // Cuts between lines, so each line kept is whole: of 101 lines the first 50 stay.
    lines.resize(lines.size() / 2);
    std::string kept;
    for (const std::string& line : lines) kept += line + "\n";
    return kept;
  });
  const EndedRun replay = Replay(crashed, {"--dump-tree"});
  EXPECT_EQ(replay.status, 0) << replay.err;
  EXPECT_THAT(replay.out, HasSubstr("Level  ")) << "it got as far as a level";
  EXPECT_THAT(replay.err, ::testing::Not(HasSubstr("store ends"))) << "no end to compare with";
}

TEST_F(ReplayRunTest, ADamagedOrTruncatedRecordingIsRefusedWithItsLine) {
  Record();
  const std::string text = TextOf(At("session.jsonl"));
  // The line number is one more than the line breaks before the match.
  const std::size_t firstIdle = text.find(R"({"idle":)");
  const auto damagedLine = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(firstIdle), '\n') + 1;
  // Replaces the 8 characters of {"idle": and leaves the number after them, so {"idle":3} becomes
  // {"idle":"x",3} and the parser meets a number where a key belongs.
  const std::string damaged =
      Changed("damaged.jsonl", [&](std::string recorded) { return recorded.replace(firstIdle, 8, R"({"idle":"x",)"); });
  // Takes off the final line break and the end of the last line, so the error names the last line.
  const std::string truncated =
      Changed("truncated.jsonl", [](const std::string& recorded) { return recorded.substr(0, recorded.size() - 20); });
  const std::size_t lines = LinesOf(text).size();

  const EndedRun bad = Replay(damaged);
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "sniper: --replay: " + damaged + ": line " + std::to_string(damagedLine) +
                         ": not valid JSON at column 14: syntax error while parsing object key - unexpected number "
                         "literal; expected string literal\n");
  const EndedRun cut = Replay(truncated);
  EXPECT_EQ(cut.status, 2);
  EXPECT_THAT(cut.err, HasSubstr("truncated.jsonl: line " + std::to_string(lines) +
                                 ": cut off: the file ends inside this line"));
  EXPECT_FALSE(std::filesystem::exists(At("replay"))) << "nothing played";
}

TEST_F(ReplayRunTest, OtherAssetsAreNamedAndPlayedOnlyWhenAsked) {
  Record();
  // The added line break changes the file's bytes but not its JSON, so the check must object while
  // the game stays the same.
  folder_.Write("assets/scenes/level2.json", TextOf(At("assets/scenes/level2.json")) + "\n");

  const EndedRun refused = Replay(At("session.jsonl"));
  EXPECT_EQ(refused.status, 2);
  EXPECT_THAT(refused.err, HasSubstr("the asset files are not the ones it was recorded with"));
  EXPECT_THAT(refused.err, HasSubstr("\n  scenes/level2.json differs\n"));
  EXPECT_THAT(refused.err, HasSubstr("pass --replay-anyway to play it all the same"));
  EXPECT_FALSE(std::filesystem::exists(At("replay"))) << "nothing played";

  const EndedRun anyway = Replay(At("session.jsonl"), {"--replay-anyway"});
  EXPECT_EQ(anyway.status, 0) << "the level plays the same: only a line break was added\n" << anyway.err;
  EXPECT_THAT(anyway.err, HasSubstr("Playing it all the same"));
}

TEST_F(ReplayRunTest, AReplayNeverPlaysInAFolderThatHoldsFilesAlready) {
  Record();
  // Record has left its store and journal in data, so the folder is not empty.
  const EndedRun replay = RunSniperCommand({"--replay", At("session.jsonl"), "--data-dir", At("data")});
  EXPECT_EQ(replay.status, 2);
  EXPECT_THAT(replay.err, HasSubstr("--data-dir " + At("data") + ": holds files already"));
}

TEST_F(ReplayRunTest, AReplayTakesAScreenshotOfItsFrame) {
  Record();
  // The script's waits put 20 s well inside the session: 7 and 14 already make 21.
  const EndedRun replay = Replay(At("session.jsonl"), {"--screenshot", At("shot.png"), "--at", "20"});
  EXPECT_EQ(replay.status, 0) << replay.err;
  EXPECT_TRUE(std::filesystem::exists(At("shot.png")));
  // Goes without a data folder, because the replay above has filled replay.
  const EndedRun late =
      RunSniperCommand({"--replay", At("session.jsonl"), "--screenshot", At("late.png"), "--at", "999"});
  EXPECT_EQ(late.status, 1) << "the recording ends first";
  EXPECT_THAT(late.err, HasSubstr("before --at 999 s; nothing was written"));
}

TEST_F(ReplayRunTest, ARecordingTurnedIntoAScriptPlaysTheSameGame) {
  Record();
  const EndedRun converted = RunSniperCommand({"script-from-recording", At("session.jsonl")});
  ASSERT_EQ(converted.status, 0) << converted.err;
  EXPECT_THAT(converted.err, HasSubstr("sniper --headless --seed 5 --dt 0.016666668 --assets "));
  // The script comes on standard output and the matching command line on the error stream, so the
  // output can be saved as it is.
  folder_.Write("converted.json", converted.out);

  // Seed, time step and assets repeat the command line just checked, and the data folder is new,
  // as the recorded run's was.
  const EndedRun played =
      RunSniperCommand({"--headless", "--seed", "5", "--dt", "0.016666668", "--assets", At("assets"), "--data-dir",
                        At("scripted"), "--script", At("converted.json")});
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(StoreDump(At("scripted")), StoreDump(At("data")));
  EXPECT_EQ(TextOf(At("scripted/analytics.jsonl")), TextOf(At("data/analytics.jsonl")));
}

TEST_F(ReplayRunTest, ARecordingThatCannotBeWrittenStopsTheRunBeforeItStarts) {
  const EndedRun run =
      testsupport::RunSniperToEnd(folder_, {"--record", At("no folder/session.jsonl"), "--frames", "1"});
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.err,
              HasSubstr("sniper: --record: " + At("no folder/session.jsonl") + ": cannot be opened for writing"));
}

}  // namespace
