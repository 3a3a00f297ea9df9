// The comfort settings change how the game looks, never how it plays: from
// the command line, the automated player's levels go as they go without them,
// and the setting stays in the store for the runs after.

#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "support/SniperRun.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

using testsupport::EndedRun;
using testsupport::RunSniperToEnd;

// The automated player's lines without the game seconds each level took.
std::string Untimed(const std::string& lines) {
  return std::regex_replace(lines, std::regex(R"(game [0-9]+\.[0-9] s)"), "game - s");
}

TEST(ComfortRunTest, EitherSettingPlaysTheSameLevelsAndStaysStored) {
  testsupport::TemporaryDirectory plainFolder;
  const EndedRun plain = RunSniperToEnd(plainFolder, {"--bot", "--levels", "2", "--expect-win"});
  ASSERT_EQ(plain.status, 0) << plain.err << plain.log;

  struct Case {
    std::string key;
    bool sameSeconds;
  };
  // Without the shake after a hit the finger's aim is not jolted, so it may
  // settle on the next target a moment sooner; markers change nothing at all.
  for (const Case& setting : {Case{"ReducedMotion", false}, Case{"ColorBlindMarkers", true}}) {
    SCOPED_TRACE(setting.key);
    testsupport::TemporaryDirectory folder;
    const EndedRun run =
        RunSniperToEnd(folder, {"--bot", "--levels", "2", "--expect-win", "--setting", setting.key + "=1"});
    ASSERT_EQ(run.status, 0) << run.err << run.log;
    if (setting.sameSeconds) {
      EXPECT_EQ(run.out, plain.out) << "shots, game time and coins all as without the setting";
    } else {
      EXPECT_EQ(Untimed(run.out), Untimed(plain.out)) << "shots and coins as without the setting";
    }
    const EndedRun stored =
        testsupport::RunSniperCommand({"store", "get", setting.key, "--data-dir", (folder.Path() / "data").string()});
    EXPECT_EQ(stored.out, "1\n") << stored.err;
  }
}

}  // namespace
}  // namespace app
