/*
 * Turns calls about levels, ads, skins and tutorials into log lines, app events and named events,
 * over shared static state. LevelStart updates the counters, works out the loop and the random
 * flag, tells the subscribers and then sends. LevelFailed and LevelWin meet in LevelFinish, which
 * sends the values the last start left behind. The level count and the randomizer switch must
 * therefore be set before a start to affect it.
 */
#include "analytics/MyAnalytics.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "analytics/LevelLengthTimer.h"
#include "platform/core/NumberText.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/sdk/AnalyticsParameters.h"
#include "platform/sdk/EventAnalytics.h"
#include "platform/sdk/SocialService.h"
#include "platform/store/KeyValueStore.h"
#include "shared/StoreKeys.h"

namespace Tarnwick::Scripts::MyAnalytics {
namespace {

// Until the scene manager tells how many levels are authored, none counts as
// beyond them.
constexpr int kUnknownLevelsCount = std::numeric_limits<int>::max();
// Differs from every level number of 0 or more, so with nothing stored the first such level counts
// as new.
constexpr int kNoPreviousLevel = -1;

const char* FlagText(bool flag) { return flag ? "True" : "False"; }

std::string LevelTimeText() { return platform::ShortestText(LevelLengthTimer::Value); }

void SendEvent(platform::World& world, std::string_view name, const platform::AnalyticsParameters& parameters) {
  platform::EventAnalytics& events = platform::EventAnalytics::Of(world);
  events.LogEvent(name, parameters);
  events.Flush();
}

}  // namespace

Events::CallbackList<> MyAnalytics::OnLevelStart = Events::CallbackList<>::WithDoNothingHandler();
Events::CallbackList<> MyAnalytics::OnLevelFinish = Events::CallbackList<>::WithDoNothingHandler();
int MyAnalytics::_totalLevelStartCounter = 0;
int MyAnalytics::_totalUniqueLevelsCount = kUnknownLevelsCount;
int MyAnalytics::_levelIncrementalNumber = 0;
int MyAnalytics::_levelOriginalNumber = 0;
std::string MyAnalytics::_levelDifficulty;
bool MyAnalytics::_levelRandomizer = true;
int MyAnalytics::_levelPreviousNumber = kNoPreviousLevel;
int MyAnalytics::_levelLoop = 0;
bool MyAnalytics::_levelRandom = false;

void MyAnalytics::OnCreated() {
  const platform::KeyValueStore& store = GetWorld().Store();
  _levelIncrementalNumber = store.GetInt(store_key::kAnalyticsIncrementalNumber, 0);
  _totalLevelStartCounter = store.GetInt(store_key::kAnalyticsTotalStartCounter, 0);
  // Restored with the counters so that a new run opening on the level started last counts as a
  // restart: with 5 stored, starting level 5 raises the start counter only.
  _levelPreviousNumber = store.GetInt(store_key::kAnalyticsPreviousNumber, kNoPreviousLevel);
}

void MyAnalytics::LevelStart(platform::World& world, int levelRealNumber, const std::string& levelDiff) {
  platform::KeyValueStore& store = world.Store();
  _levelOriginalNumber = levelRealNumber;
  _levelDifficulty = levelDiff;
  // Counts every start: levels 1, 1, 2, 1 in turn take this from 0 to 4 but the incremental number
  // only to 3, since just the previous level is compared.
  ++_totalLevelStartCounter;
  store.SetInt(store_key::kAnalyticsTotalStartCounter, _totalLevelStartCounter);
  // A restart of the same level is one more start, not one more level.
  if (levelRealNumber != _levelPreviousNumber) {
    _levelPreviousNumber = levelRealNumber;
    store.SetInt(store_key::kAnalyticsPreviousNumber, _levelPreviousNumber);
    ++_levelIncrementalNumber;
    store.SetInt(store_key::kAnalyticsIncrementalNumber, _levelIncrementalNumber);
  }
  // One more than the authored levels: with 30 of them the 31st level opens
  // loop 1. Widened, so the unknown count (the largest int) gives loop 0, and
  // held at 1 at least, so a nonsensical negative count cannot divide by zero.
  const long long loopLength = std::max(static_cast<long long>(_totalUniqueLevelsCount) + 1, 1LL);
  // With 30 authored levels the divisor is 31, so numbers 0 to 30 give loop 0, 31 to 61 give loop
  // 1 and 62 opens loop 2. The quotient is no larger than the int it came from, so narrowing it
  // back loses nothing.
  _levelLoop = static_cast<int>(_levelIncrementalNumber / loopLength);
  // Compares starts, restarts included: with 30 authored levels the 31st start is the first that
  // can be marked random. While the count is unknown no int exceeds it, so the flag stays false.
  _levelRandom = _levelRandomizer && _totalLevelStartCounter > _totalUniqueLevelsCount;

  world.GetLog().Info(
      "Analytics - LevelStart: currentLevel: {} levelName: {} totalLevelsPlayed: {} levelLoop: {} levelDiff: {} "
      "levelRandom: {}",
      _levelIncrementalNumber, _levelOriginalNumber, _totalLevelStartCounter, _levelLoop, _levelDifficulty,
      FlagText(_levelRandom));
  // The counters are settled by now, and an enabled timer clears its count before level_start goes
  // out.
  OnLevelStart.Raise();
  platform::SocialService::Of(world).LogAppEvent("game_start");
  SendEvent(world, "level_start", LevelParameters());
}

void MyAnalytics::LevelFailed(platform::World& world, int progress, int score) {
  world.GetLog().Info(
      "Analytics - LevelFailed: currentLevel: {} levelName: {} totalLevelsPlayed: {} levelDiff: {} levelLoop: {} "
      "levelRandom: {} score: {} time: {} progress: {}",
      _levelIncrementalNumber, _levelOriginalNumber, _totalLevelStartCounter, _levelDifficulty, _levelLoop,
      FlagText(_levelRandom), score, LevelTimeText(), progress);
  LevelFinish(world, "lose", progress);
}

void MyAnalytics::LevelWin(platform::World& world, int score) {
  constexpr int kWonProgress = 100;
  world.GetLog().Info(
      "Analytics - LevelWin: currentLevel: {} levelName: {} totalLevelsPlayed: {} score: {} time: {} progress: {} "
      "levelDiff: {}",
      _levelIncrementalNumber, _levelOriginalNumber, _totalLevelStartCounter, score, LevelTimeText(), kWonProgress,
      _levelDifficulty);
  LevelFinish(world, "win", kWonProgress);
}

void MyAnalytics::LevelFinish(platform::World& world, const std::string& result, int progress) {
  // Raised before Value is read below: the timer stops on this call but keeps its count, so "time"
  // is the length of the level just ended.
  OnLevelFinish.Raise();
  platform::SocialService::Of(world).LogAppEvent("game_end");
  platform::AnalyticsParameters parameters = LevelParameters();
  parameters.Add("result", result).Add("time", LevelLengthTimer::Value).Add("progress", progress);
  SendEvent(world, "level_finish", parameters);
}

// Builds a new set from the static fields on each call, so LevelFinish can append its own entries.
// The loop and the random flag are not worked out again; a finish repeats what its start reported.
platform::AnalyticsParameters MyAnalytics::LevelParameters() {
  return {{"level", _levelIncrementalNumber},
          {"level_name", _levelOriginalNumber},
          {"level_count", _totalLevelStartCounter},
          {"level_diff", _levelDifficulty},
          {"level_loop", _levelLoop},
          {"level_random", _levelRandom}};
}

void MyAnalytics::AdsEvent(platform::World& world, const std::string& name, const std::string& adType,
                           const std::string& placement, const std::string& result, bool connection) {
  SendEvent(world, name,
            {{"ad_type", adType}, {"placement", placement}, {"result", result}, {"connection", connection}});
  world.GetLog().Info("Ads Event: {} {} {} {}", name, adType, placement, FlagText(connection));
}

void MyAnalytics::SkinUnlockEvent(platform::World& world, const std::string& skinName, const std::string& unlockType) {
  SendEvent(world, "skin_unlock", {{"skinName", skinName}, {"unlockType", unlockType}});
  world.GetLog().Info("SkinUnlockEvent: {} {}", skinName, unlockType);
}

// Takes effect at the next LevelStart, as the loop and random flag already worked out stay as they
// are. The value is not stored, so each run has to set it again.
void MyAnalytics::SetUniqueLevelsCount(int value) { _totalUniqueLevelsCount = value; }

void MyAnalytics::SetLevelsRandomizer(bool flag) { _levelRandomizer = flag; }

void MyAnalytics::LevelUp(platform::World& world, int newLevel) {
  world.GetLog().Info("Analytics - LevelUp: {}", newLevel);
  platform::SocialService::Of(world).LogAppEvent("levelUp");
  SendEvent(world, "level_up", {{"level", newLevel}});
}

void MyAnalytics::Tutorial(platform::World& world, int currentStep) {
  world.GetLog().Info("Analytics - Tutorial: {}", currentStep);
  // The step becomes part of the app event's text, as in "tutorial: step_name - 3", while the
  // named event carries it as a parameter.
  platform::SocialService::Of(world).LogAppEvent("tutorial: step_name - " + std::to_string(currentStep));
  SendEvent(world, "tutorial", {{"step_name", currentStep}});
}

void MyAnalytics::OnAdsShowInterstitial(platform::World& world) {
  platform::SocialService::Of(world).LogAppEvent("ad_shown_interstitial");
}

void MyAnalytics::OnAdsShowBanner(platform::World& world) {
  platform::SocialService::Of(world).LogAppEvent("banner_shown");
}

void MyAnalytics::OnAdsShowRewarded(platform::World& world, bool finished) {
  platform::SocialService::Of(world).LogAppEvent(std::string("rewarded_shown: ") + FlagText(finished));
}

void MyAnalytics::Log(platform::World& world, const std::string& name, const std::string& /*param1*/) {
  world.GetLog().Info("Analytics - Log: {}", name);
}

void MyAnalytics::NewHighScore(int /*value*/) {}

// Puts the initial values back and replaces both callback lists, which drops whoever subscribed; a
// timer must be enabled again to hear the level events. The store is left alone, so a later
// OnCreated loads the saved counters over these values.
void MyAnalytics::ResetStatics() {
  OnLevelStart = Events::CallbackList<>::WithDoNothingHandler();
  OnLevelFinish = Events::CallbackList<>::WithDoNothingHandler();
  _totalLevelStartCounter = 0;
  _totalUniqueLevelsCount = kUnknownLevelsCount;
  _levelIncrementalNumber = 0;
  _levelOriginalNumber = 0;
  _levelDifficulty.clear();
  _levelRandomizer = true;
  _levelPreviousNumber = kNoPreviousLevel;
  _levelLoop = 0;
  _levelRandom = false;
}

}  // namespace Tarnwick::Scripts::MyAnalytics
