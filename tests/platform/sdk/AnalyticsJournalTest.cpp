/*
 * Checks the JSON lines an AnalyticsJournal makes from analytics events, and where those lines end
 * up. Events go in through EventAnalytics and SocialService, which are looked up through the world
 * and share one running number, and come back out of the journal's file or, when no file can take
 * them, out of MemoryLines. A journal picks up the numbering from what the file already holds, so
 * cases prepare the file before they add the journal to a world. Cases that need other files or a
 * new count build a log and a world of their own.
 */
#include "platform/sdk/AnalyticsJournal.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/sdk/EventAnalytics.h"
#include "platform/sdk/SocialService.h"
#include "support/TemporaryDirectory.h"

namespace platform {
namespace {

// A last line without a newline still counts as a line, which the cut-off case relies on. A file
// that cannot be opened gives an empty list.
std::vector<std::string> LinesOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class AnalyticsJournalTest : public testing::Test {
 protected:
  // The world takes ownership of the journal, so the reference is good only while world_ lives.
  // Anything the file should hold beforehand has to be written before this call.
  AnalyticsJournal& InstallJournal() {
    return static_cast<AnalyticsJournal&>(
        world_.AddSystem(FrameStage::Render, std::make_unique<AnalyticsJournal>(world_, file_)));
  }

  // The order of the members matters: world_ is built on log_, and file_ is made from the path of
  // directory_. Capturing is on so that cases can compare the logged lines.
  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
  testsupport::TemporaryDirectory directory_;
  std::filesystem::path file_ = directory_.Path() / AnalyticsJournal::kFileName;
};

TEST_F(AnalyticsJournalTest, EventsAndAppEventsAreWrittenAsExactLinesInOrder) {
  InstallJournal();
  EventAnalytics::Of(world_).LogEvent("level_start", {{"level", 1},
                                                      {"level_name", 1},
                                                      {"level_diff", std::string("easy")},
                                                      {"level_random", false}});
  // Logged between two events of the other service, this one must get number 2, which shows that
  // both services draw on one counter.
  SocialService::Of(world_).LogAppEvent("game_start");
  EventAnalytics::Of(world_).LogEvent("level_finish", {{"result", std::string("win")}, {"time", 3.0f}, {"speed", 0.1f}});

  // The kind stands beside each value because JSON alone would not keep int and float apart: 3.0f
  // is written as 3.0, not 3. 0.1f comes out as 0.1, not as the longer digits of its exact value.
  // An app event has no params field at all.
  EXPECT_EQ(LinesOf(file_),
            (std::vector<std::string>{
                R"({"seq":1,"service":"events","name":"level_start","params":[["level","int",1],["level_name","int",1],["level_diff","string","easy"],["level_random","bool",false]]})",
                R"({"seq":2,"service":"social","name":"game_start"})",
                R"({"seq":3,"service":"events","name":"level_finish","params":[["result","string","win"],["time","float",3.0],["speed","float",0.1]]})",
            }));
}

TEST_F(AnalyticsJournalTest, ParametersKeepTheirFirstPlaceWhenAddedAgain) {
  AnalyticsParameters parameters;
  // The second "a" replaces both value and kind, from int 1 to string "again", yet stays ahead of
  // "b". FormatLine is given its number, here 5, so no world or file is involved.
  parameters.Add("a", 1).Add("b", true).Add("a", std::string("again"));
  EXPECT_EQ(AnalyticsJournal::FormatLine(5, "events", "e", &parameters),
            R"({"seq":5,"service":"events","name":"e","params":[["a","string","again"],["b","bool",true]]})");
}

TEST_F(AnalyticsJournalTest, TheSequenceGoesOnFromTheFileOfAnEarlierRunPastACutOffLine) {
  // The second line breaks off inside its name and has no newline, so its 7 does not count. The
  // last whole line has 6, and the next event is therefore 7.
  directory_.Write(AnalyticsJournal::kFileName,
                   R"({"seq":6,"service":"social","name":"game_end"})"
                   "\n"
                   R"({"seq":7,"service":"events","name":"lev)");
  InstallJournal();
  SocialService::Of(world_).LogAppEvent("game_start");
  const std::vector<std::string> lines = LinesOf(file_);
  // Three lines mean that the torn line was ended first. Had the event been glued to it, there
  // would be two, and neither the torn text nor the event could be read.
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[2], R"({"seq":7,"service":"social","name":"game_start"})")
      << "a new line starts after the cut-off one, numbered after the last whole line";
}

TEST_F(AnalyticsJournalTest, ALineWhoseNumberNoJournalCarriesIsPassedOver) {
  // These are 2 to the power 53, the largest unsigned 64-bit value (where adding one wraps to 0),
  // a negative number, one too large for a double, and a fraction.
  for (const char* last : {R"({"seq":9007199254740992})", R"({"seq":18446744073709551615})", R"({"seq":-5})",
                           R"({"seq":1e400})", R"({"seq":2.5})"}) {
    // The good line with 6 stands before the odd one, so the expected 7 shows that the search goes
    // back past a bad number instead of starting again at 1.
    std::string text = R"({"seq":6,"service":"social","name":"game_end"})";
    text.append("\n").append(last).append("\n");
    directory_.Write(AnalyticsJournal::kFileName, text);
    // A new world for each round gives a journal that has numbered nothing yet and must take its
    // count from the file just written.
    Log log{Log::Options{.toStandardError = false}};
    World world{log};
    world.AddSystem(FrameStage::Render, std::make_unique<AnalyticsJournal>(world, file_));
    SocialService::Of(world).LogAppEvent("game_start");
    EXPECT_EQ(LinesOf(file_).back(), R"({"seq":7,"service":"social","name":"game_start"})") << last;
  }
}

TEST_F(AnalyticsJournalTest, AFileThatCannotBeWrittenIsReportedOnceAtTheStartAndTheEventsAreKeptInMemory) {
  const std::filesystem::path blocker = directory_.Path() / "blocker";
  std::ofstream(blocker) << "a file where the data directory should be";
  std::filesystem::create_directory(file_);  // a folder where the file should be
  // A named pipe that nothing reads: opening it to write would wait for ever.
  const std::filesystem::path pipe = directory_.Path() / "pipe.jsonl";
  // Mode 0600 lets the owner write, so the refusal comes from the kind of file and not from its
  // permissions.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    std::filesystem::path file;
    std::string problem;
  };
  // The first two paths exist but are of the wrong kind. The third lies below "blocker", which is
  // a file, so its folder cannot exist.
  for (const Case& unwritable :
       {Case{file_, file_.string() + ": it is not a regular file"},
        Case{pipe, pipe.string() + ": it is not a regular file"},
        Case{blocker / "data" / AnalyticsJournal::kFileName,
             (blocker / "data" / AnalyticsJournal::kFileName).string() + ": its folder is not there"}}) {
    Log log{Log::Options{.toStandardError = false, .capture = true}};
    World world{log};
    world.AddSystem(FrameStage::Render, std::make_unique<AnalyticsJournal>(world, unwritable.file));
    const std::string line = "analytics: " + unwritable.problem + "; this run's events are kept in memory only";
    ASSERT_EQ(log.CapturedLines(), std::vector<std::string>{line}) << "said at the start, before any event";

    EventAnalytics::Of(world).LogEvent("level_start", {{"level", 1}});
    SocialService::Of(world).LogAppEvent("game_end");
    EXPECT_EQ(log.CapturedLines().size(), 1U) << "and not again for each event";
    // Memory lines have the same form and numbering as file lines, starting at 1.
    EXPECT_EQ(AnalyticsJournal::Of(world).MemoryLines(),
              (std::vector<std::string>{
                  R"({"seq":1,"service":"events","name":"level_start","params":[["level","int",1]]})",
                  R"({"seq":2,"service":"social","name":"game_end"})"}));
  }
}

TEST_F(AnalyticsJournalTest, AWriteThatFailsLaterIsReportedOnceAndTheRestIsKeptInMemory) {
  InstallJournal();
  SocialService::Of(world_).LogAppEvent("game_start");
  // Removing the file is not enough to make the write fail, since opening for append can create a
  // missing file. The folder of the same name prevents that.
  std::filesystem::remove(file_);
  std::filesystem::create_directory(file_);  // the file gone, and a folder in its way
  EventAnalytics::Of(world_).LogEvent("level_start", {{"level", 1}});
  SocialService::Of(world_).LogAppEvent("game_end");

  EXPECT_EQ(log_.CapturedLines(),
            std::vector<std::string>{"analytics: " + file_.string() +
                                     ": cannot append the \"level_start\" event; it and the rest of this run's events "
                                     "are kept in memory only"});
  // Event 1 reached the file, so memory holds numbers 2 and 3. The event whose write failed is
  // kept too, not just those after it.
  ASSERT_EQ(AnalyticsJournal::Of(world_).MemoryLines().size(), 2U);
  EXPECT_EQ(AnalyticsJournal::Of(world_).MemoryLines()[1], R"({"seq":3,"service":"social","name":"game_end"})");
}

TEST_F(AnalyticsJournalTest, AWorldWithoutAFileKeepsItsLinesInMemory) {
  // InstallJournal is not called, so no file path was ever given. The event is logged before the
  // journal is first asked for here, and must still be found in it.
  SocialService::Of(world_).LogAppEvent("game_end");
  EXPECT_EQ(AnalyticsJournal::Of(world_).MemoryLines(),
            (std::vector<std::string>{R"({"seq":1,"service":"social","name":"game_end"})"}));
}

}  // namespace
}  // namespace platform
