#pragma once

#include <string>

#include "events/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/sdk/AnalyticsParameters.h"

namespace platform {
class World;
}

namespace Tarnwick::Scripts::MyAnalytics {

// Turns the game's level, ad and unlock moments into analytics: a log line,
// an app event for the social service and a named event with parameters for
// the event-analytics service (flushed at once).
//
// Every counter is static and lives for the whole run. The object in the
// first scene only loads the three persisted ones when it is created; without
// it they start from 0, 0 and -1 and overwrite the stored values at the next
// level start.
class MyAnalytics final : public platform::Component {
 public:
  // Raised at every level start, before the start is sent.
  static Events::CallbackList<> OnLevelStart;
  // Raised at every level win or fail, before the finish is sent.
  static Events::CallbackList<> OnLevelFinish;

  static void LevelStart(platform::World& world, int levelRealNumber, const std::string& levelDiff);
  static void LevelFailed(platform::World& world, int progress, int score);
  static void LevelWin(platform::World& world, int score);

  static void AdsEvent(platform::World& world, const std::string& name, const std::string& adType,
                       const std::string& placement, const std::string& result, bool connection);
  static void SkinUnlockEvent(platform::World& world, const std::string& skinName, const std::string& unlockType);

  // The scene manager gives its number of authored levels, and that the ones
  // past them are picked at random, when it is created.
  static void SetUniqueLevelsCount(int value);
  static void SetLevelsRandomizer(bool flag);

  // Part of the studio's shared analytics; nothing in this game calls them.
  static void LevelUp(platform::World& world, int newLevel);
  static void Tutorial(platform::World& world, int currentStep);
  static void OnAdsShowInterstitial(platform::World& world);
  static void OnAdsShowBanner(platform::World& world);
  static void OnAdsShowRewarded(platform::World& world, bool finished);
  static void Log(platform::World& world, const std::string& name, const std::string& param1);
  // None of the services takes a high score; the call is kept so that code
  // shared with other games still has it.
  static void NewHighScore(int value);

  static void ResetStatics();

  static void Describe(platform::TypeBuilder<MyAnalytics>& type) { type.Name("MyAnalytics"); }

 protected:
  void OnCreated() override;

 private:
  static void LevelFinish(platform::World& world, const std::string& result, int progress);
  // The six parameters every level event begins with, in the order they are sent.
  [[nodiscard]] static platform::AnalyticsParameters LevelParameters();

  static int _totalLevelStartCounter;
  static int _totalUniqueLevelsCount;
  static int _levelIncrementalNumber;
  static int _levelOriginalNumber;
  static std::string _levelDifficulty;
  static bool _levelRandomizer;
  static int _levelPreviousNumber;
  static int _levelLoop;
  static bool _levelRandom;
};

}  // namespace Tarnwick::Scripts::MyAnalytics
