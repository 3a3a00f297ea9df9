#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"

namespace Tarnwick::Scripts::MyAnalytics {

// Counts the whole seconds of the running level for the level events' "time".
// It counts in steps of one second of scaled game time from the level's
// start, so slow motion lengthens each second and a level shorter than one
// second reports 0. It follows MyAnalytics' level start and finish while
// enabled.
class LevelLengthTimer final : public platform::Component {
 public:
  // Seconds since the last level start; after a finish, the count it ended
  // with. Kept across scenes.
  static float Value;

  void OnLevelStart();
  void OnLevelFinish();

  static void ResetStatics();

  static void Describe(platform::TypeBuilder<LevelLengthTimer>& type) {
    type.Name("LevelLengthTimer")
        .Operation("OnLevelStart", &LevelLengthTimer::OnLevelStart)
        .Operation("OnLevelFinish", &LevelLengthTimer::OnLevelFinish);
  }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  platform::Routine LevelLengthRoutine();
};

}  // namespace Tarnwick::Scripts::MyAnalytics
