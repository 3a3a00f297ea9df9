// Four minutes of a restless finger: random drags, taps, button clicks, aims
// at targets, civilians and props, and key presses, played through an input
// script from the start screen, headless, on a fresh save and on saves further
// on. Whatever the finger does, the level results the analytics journal
// records and the progress the store keeps must stay those of a game played by
// its rules: one result per level start, never a win and a loss, the level
// number up by one only after a win, and never a negative coin balance.
//
// The keys are F1 only: Escape and the back key quit the game, and Q is the
// designers' shortcut to the next level, which skips a level without a win.

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "analytics/JournalReader.h"
#include "shared/StoreKeys.h"
#include "support/SniperRun.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

using nlohmann::json;

constexpr double kScriptSeconds = 240.0;
constexpr float kWidth = 1080.0f;
constexpr float kHeight = 1920.0f;

// Writes random touches, with the real second each comes at, until kScriptSeconds.
class RandomTouches {
 public:
  explicit RandomTouches(unsigned seed) : random_(seed) {}

  json Script() {
    json events = json::array();
    for (double at = Uniform(0.1, 1.0); at < kScriptSeconds; at += Uniform(0.1, 1.5)) Add(events, at);
    return {{"events", events}};
  }

 private:
  void Add(json& events, double& at) {
    const double kind = Uniform(0.0, 1.0);
    if (kind < 0.3) {
      Drag(events, at);
    } else if (kind < 0.4) {
      const json place = Place();
      events.push_back({{"pointer", "down"}, {"x", place[0]}, {"y", place[1]}, {"at", at}});
      at += Uniform(0.02, 0.2);
      events.push_back({{"pointer", "up"}, {"x", place[0]}, {"y", place[1]}, {"at", at}});
    } else if (kind < 0.55) {
      static const char* const kButtons[] = {"Level0.StartGame", "Level.NextLevel", "Level.NextLevel", "Level.NextLevel",
                                             "Level.RestartLevel", "Level.ExitLevel", "VibroPref.SetVibro"};
      events.push_back({{"click", kButtons[Index(std::size(kButtons))]}, {"at", at}});
    } else if (kind < 0.9) {
      // Civilians, and props whose blast or fall can take one or spend a bullet, to lose levels as well as win them.
      static const char* const kAims[] = {"Enemy", "Citizen", "BarrelColorExplode", "TriggerAction"};
      events.push_back({{"aim", kAims[Index(std::size(kAims))]}, {"at", at}});
    } else if (kind < 0.94) {
      events.push_back({{"release", true}, {"at", at}});
    } else if (kind < 0.97) {
      events.push_back({{"key", "F1"}, {"at", at}});
    } else {
      events.push_back({{"wait", Uniform(0.0, 2.0)}});
    }
  }

  void Drag(json& events, double& at) {
    json place = Place();
    events.push_back({{"pointer", "down"}, {"x", place[0]}, {"y", place[1]}, {"at", at}});
    for (std::size_t move = Index(5) + 1; move > 0; --move) {
      at += Uniform(0.02, 0.3);
      place = {Clamped(place[0].get<float>() + Uniform(-300.0, 300.0), kWidth),
               Clamped(place[1].get<float>() + Uniform(-300.0, 300.0), kHeight)};
      events.push_back({{"pointer", "move"}, {"x", place[0]}, {"y", place[1]}, {"at", at}});
    }
    at += Uniform(0.02, 0.3);
    events.push_back({{"pointer", "up"}, {"x", place[0]}, {"y", place[1]}, {"at", at}});
  }

  json Place() { return {static_cast<float>(Uniform(0.0, kWidth)), static_cast<float>(Uniform(0.0, kHeight))}; }
  static float Clamped(double value, float limit) { return static_cast<float>(std::clamp(value, 0.0, static_cast<double>(limit))); }
  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
  std::size_t Index(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }

  std::mt19937 random_;
};

// One level start in the journal and the results reported for it.
struct Start {
  int level = 0;
  std::vector<std::string> results;
};

std::vector<Start> StartsOf(const std::vector<analyticstest::JournalEvent>& events) {
  std::vector<Start> starts;
  for (const analyticstest::JournalEvent& event : events) {
    if (event.name == "level_start") {
      starts.push_back({event.parameters["level_name"].get<int>(), {}});
    } else if (event.name == "level_finish") {
      EXPECT_FALSE(starts.empty()) << "a level result before any level started: " << event.parameters.dump();
      if (!starts.empty()) starts.back().results.push_back(event.parameters["result"].get<std::string>());
    }
  }
  return starts;
}

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int StoredInt(const testsupport::TemporaryDirectory& folder, std::string_view key, int missing) {
  const testsupport::EndedRun get =
      testsupport::RunSniperCommand({"store", "get", std::string(key), "--data-dir", (folder.Path() / "data").string()});
  return get.status == 0 ? std::stoi(get.out) : missing;
}

std::size_t Count(const std::vector<std::string>& results, const std::string& result) {
  return static_cast<std::size_t>(std::count(results.begin(), results.end(), result));
}

// Where the finger starts (from a fresh save, or a save further on, where
// levels hold barrels, hanging loads and crowds) and the seed of its touches.
struct Case {
  int firstLevel;
  unsigned seed;
};

TEST(RandomTouchesRunTest, AFingerAtRandomNeverBreaksTheRulesOfLevelResultsAndProgress) {
  const Case cases[] = {{1, 31}, {2, 6}, {4, 1}};
  std::size_t wins = 0;
  std::size_t losses = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("from level " + std::to_string(c.firstLevel) + ", touches of seed " + std::to_string(c.seed));
    testsupport::TemporaryDirectory folder;
    if (c.firstLevel > 1) {
      ASSERT_EQ(testsupport::RunSniperCommand({"store", "set", std::string(store_key::kLevelNumber), "int",
                                               std::to_string(c.firstLevel), "--data-dir",
                                               (folder.Path() / "data").string()})
                    .status,
                0);
    }
    const std::string script = folder.Write("touches.json", RandomTouches(c.seed).Script().dump()).string();
    const testsupport::EndedRun run = testsupport::RunSniperToEnd(folder, {"--script", script});
    ASSERT_EQ(run.status, 0) << run.err;

    const std::vector<Start> starts =
        StartsOf(analyticstest::EventsOf(Lines(folder.Path() / "data" / "analytics.jsonl")));
    ASSERT_FALSE(starts.empty()) << "the touches never started a level";
    EXPECT_EQ(starts.front().level, c.firstLevel);
    std::size_t finished = 0;
    for (std::size_t index = 0; index < starts.size(); ++index) {
      const Start& start = starts[index];
      const std::size_t won = Count(start.results, "win");
      const std::size_t lost = Count(start.results, "lose");
      const std::string which = "start " + std::to_string(index + 1) + " (level " + std::to_string(start.level) + ")";
      finished += start.results.empty() ? 0 : 1;
      wins += won;
      losses += lost;
      EXPECT_FALSE(won > 0 && lost > 0) << which << " was both won and lost";
      EXPECT_LE(won, 1u) << which << " was won " << won << " times";
      // The lose screen reports the loss, and its retry reports it once more as it starts the level again.
      EXPECT_LE(lost, 2u) << which << " was lost " << lost << " times";
      // A won level may also be played again: the heads-up display's restart stays on the win screen.
      if (index + 1 < starts.size()) {
        const int next = starts[index + 1].level;
        EXPECT_TRUE(next == start.level || (won > 0 && next == start.level + 1))
            << "after " << which << (won > 0 ? ", won," : ", not won,") << " level " << next << " started";
      }
    }
    EXPECT_GT(finished, 0u) << "no level was won or lost, so the rules for results were not put to the test";

    const Start& last = starts.back();
    const int stored = StoredInt(folder, store_key::kLevelNumber, 1);
    EXPECT_TRUE(stored == last.level || (stored == last.level + 1 && Count(last.results, "win") > 0))
        << "the store holds level " << stored << " after the last start, of level " << last.level;
    EXPECT_GE(StoredInt(folder, store_key::kMoney, 0), 0);
  }
  EXPECT_GT(wins, 0u) << "no touches won a level: pick seeds that do, or the rules about wins go untested";
  EXPECT_GT(losses, 0u) << "no touches lost a level: pick seeds that do, or the rules about losses go untested";
}

}  // namespace
}  // namespace app
