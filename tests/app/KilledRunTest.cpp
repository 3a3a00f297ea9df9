// A phone's system may kill the game at any moment. The automated player is
// killed (SIGKILL) at random moments of its runs on one save, and after each
// kill the store must open clean, and must hold everything the player had
// reported as saved: each line it prints for a finished level comes after the
// level's coins and purchases were stored, and the level's number is the
// stored one.

#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "shared/StoreKeys.h"
#include "shop/MaskMenu.h"
#include "shop/WeaponMenu.h"
#include "support/ChildProcess.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

constexpr int kKills = 30;
// A headless level takes about a tenth of a second in an optimised build, so
// a kill up to this long after the start falls anywhere from the start-up to
// a few levels in. Every other run is killed only after its first finished
// level, so that kills come after saves however slow the machine.
constexpr double kLatestKill = 0.8;
constexpr double kFirstLevelSeconds = 60.0;

// What the player's lines have said is saved so far. A fresh save owns the
// first weapon and the first mask.
struct Reported {
  int level = 1;
  int coins = 0;
  std::set<int> weapons{0};
  std::set<int> masks{0};
};

// Takes in every whole line of a run's output:
// "level 3 level3 won shots 4/5 game 15.4 s coins +92 (82) weapon 0 bought weapon 1 (50)".
void TakeLines(const std::string& output, Reported& reported) {
  static const std::regex kLine(R"(level (\d+) \S+ (won|lost) .* coins [+-]\d+ \((-?\d+)\) weapon \d+(.*))");
  static const std::regex kBought(R"(bought (weapon|mask) (\d+))");
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (lines.eof()) return;  // cut off by the kill: not a line the player finished
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(line, parts, kLine)) << "not a level line: " << line;
    reported.level = std::stoi(parts[1]);
    reported.coins = std::stoi(parts[3]);
    const std::string purchases = parts[4];
    for (std::sregex_iterator bought(purchases.begin(), purchases.end(), kBought), end; bought != end; ++bought) {
      ((*bought)[1] == "weapon" ? reported.weapons : reported.masks).insert(std::stoi((*bought)[2]));
    }
  }
}

// The items an owned-flags text such as "1:0:1" marks as owned.
std::set<int> Owned(const nlohmann::json& dump, std::string_view key, const std::set<int>& missing) {
  const std::string name(key);
  if (!dump.contains(name)) return missing;
  std::set<int> owned;
  std::istringstream flags(dump[name]["value"].get<std::string>());
  int item = 0;
  for (std::string flag; std::getline(flags, flag, ':'); ++item) {
    if (flag == "1") owned.insert(item);
  }
  return owned;
}

// The coins the player has spent on items the store holds but no line has
// reported yet: a win saved just before the kill, whose shopping came after.
int SpentSinceTheLastLine(const nlohmann::json& dump, const Reported& reported) {
  const Menu::WeaponMenu weapons;
  const Menu::MaskMenu masks;
  int spent = 0;
  for (int weapon : Owned(dump, store_key::kOwnedWeapons, reported.weapons)) {
    if (!reported.weapons.contains(weapon)) spent += weapons.PriceOf(weapon);
  }
  for (int mask : Owned(dump, store_key::kOwnedMasks, reported.masks)) {
    if (!reported.masks.contains(mask)) spent += masks.PriceOf(mask);
  }
  return spent;
}

struct Dump {
  int status = 0;
  std::string out;
  std::string err;
};

Dump DumpStore(const testsupport::TemporaryDirectory& folder, const std::filesystem::path& data) {
  const std::filesystem::path errors = folder.Path() / "dump.err";
  testsupport::ChildProcess dump({SNIPER_BINARY, "store", "dump", "--data-dir", data.string()}, errors);
  const int status = dump.Wait();
  std::stringstream err;
  err << std::ifstream(errors).rdbuf();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dump.Output(), err.str()};
}

int StoredInt(const nlohmann::json& dump, std::string_view key, int missing) {
  const std::string name(key);
  if (!dump.contains(name)) return missing;
  EXPECT_EQ(dump[name]["kind"], "int") << name;
  return dump[name]["value"].get<int>();
}

std::vector<std::string> SetAside(const std::filesystem::path& data) {
  std::vector<std::string> names;
  if (!std::filesystem::exists(data)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".damaged-") != std::string::npos) names.push_back(name);
  }
  return names;
}

TEST(KilledRunTest, AfterAKillAtAnyMomentTheStoreOpensCleanWithEveryReportedLevelAndCoin) {
  const testsupport::TemporaryDirectory folder;
  const std::filesystem::path data = folder.Path() / "data";
  const std::filesystem::path gameErrors = folder.Path() / "game.err";
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> moment(0.0, kLatestKill);
  Reported reported;
  for (int kill = 1; kill <= kKills; ++kill) {
    testsupport::ChildProcess game({SNIPER_BINARY, "--headless", "--bot", "--seed", std::to_string(kill),
                                    "--data-dir", data.string()},
                                   gameErrors);
    const bool afterALevel = kill % 2 == 0;
    if (afterALevel) {
      ASSERT_TRUE(game.ReadUntil("\n", kFirstLevelSeconds))
          << "run " << kill << " finished no level in " << kFirstLevelSeconds << " s:\n" << game.Output();
    }
    const double delay = moment(random);
    game.ReadFor(delay);
    const int status = game.Kill();
    const std::string when = "kill " + std::to_string(kill) + ", " + std::to_string(delay) + " s after " +
                             (afterALevel ? "the first finished level" : "the start");
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the run ended by itself before " << when << ":\n" << game.Output();
    TakeLines(game.Output(), reported);

    const Dump dump = DumpStore(folder, data);
    ASSERT_EQ(dump.status, 0) << "after " << when << ": " << dump.err;
    EXPECT_EQ(dump.err.find("store:"), std::string::npos) << "after " << when << ", the store complained:\n"
                                                          << dump.err;
    EXPECT_TRUE(SetAside(data).empty()) << "after " << when << ", the store was set aside as damaged: "
                                        << SetAside(data).front();
    const nlohmann::json entries = nlohmann::json::parse(dump.out);
    EXPECT_GE(StoredInt(entries, store_key::kLevelNumber, 1), reported.level) << "after " << when;
    EXPECT_GE(StoredInt(entries, store_key::kMoney, 0) + SpentSinceTheLastLine(entries, reported), reported.coins)
        << "after " << when;
  }
}

}  // namespace
}  // namespace app
