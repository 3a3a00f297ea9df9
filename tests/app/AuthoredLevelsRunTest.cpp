// The authored levels can be played through: from a fresh save the automated
// player wins every shipped level scene in turn, each under its own number,
// shopping between them as a player would.

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ShippedAssets.h"
#include "support/SniperRun.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

TEST(AuthoredLevelsRunTest, FromAFreshSaveTheAutomatedPlayerWinsEveryShippedLevelInOrder) {
  std::set<int> shipped;
  for (const std::string& scene : testsupport::ShippedLevelScenes()) shipped.insert(std::stoi(scene.substr(5)));
  ASSERT_FALSE(shipped.empty());
  const int last = *shipped.rbegin();

  testsupport::TemporaryDirectory folder;
  const testsupport::EndedRun run =
      testsupport::RunSniperToEnd(folder, {"--bot", "--levels", std::to_string(last), "--expect-win"});
  ASSERT_EQ(run.status, 0) << run.out << run.err << run.log;

  std::istringstream lines(run.out);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    std::smatch played;
    ASSERT_TRUE(std::regex_match(line, played, std::regex(R"(level ([0-9]+) (level[0-9]+) won .*)"))) << line;
    EXPECT_EQ(played[1], std::to_string(number)) << line;
    // A number with no scene of its own yet plays the one below it; every shipped one is played as itself.
    if (shipped.contains(number)) {
      EXPECT_EQ(played[2], "level" + std::to_string(number)) << line;
    }
  }
  EXPECT_EQ(number, last) << run.out;
}

}  // namespace
}  // namespace app
