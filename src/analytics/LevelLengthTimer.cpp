/*
 * Follows the level events while enabled: a start clears the static count and begins a routine
 * that adds one per second, and a finish stops it.
 */
#include "analytics/LevelLengthTimer.h"

#include "analytics/MyAnalytics.h"

namespace Tarnwick::Scripts::MyAnalytics {

float LevelLengthTimer::Value = 0.0f;

void LevelLengthTimer::OnEnabled() {
  MyAnalytics::OnLevelStart.Add(*this, "OnLevelStart", &LevelLengthTimer::OnLevelStart);
  MyAnalytics::OnLevelFinish.Add(*this, "OnLevelFinish", &LevelLengthTimer::OnLevelFinish);
}

void LevelLengthTimer::OnDisabled() {
  MyAnalytics::OnLevelStart.Remove(*this, "OnLevelStart");
  MyAnalytics::OnLevelFinish.Remove(*this, "OnLevelFinish");
}

void LevelLengthTimer::OnLevelStart() {
  // A start can follow another without a finish between; two routines left running would count
  // each second twice.
  StopAllRoutines();
  Value = 0.0f;
  StartRoutine(LevelLengthRoutine());
}

void LevelLengthTimer::OnLevelFinish() { StopAllRoutines(); }

platform::Routine LevelLengthTimer::LevelLengthRoutine() {
  for (;;) {
    co_await platform::Wait(1.0f);
    Value += 1.0f;
  }
}

void LevelLengthTimer::ResetStatics() { Value = 0.0f; }

}  // namespace Tarnwick::Scripts::MyAnalytics
