#include "app/GameStatics.h"

#include "analytics/LevelLengthTimer.h"
#include "analytics/MyAnalytics.h"

namespace app {

void GameStatics::ResetAll() {
  Tarnwick::Scripts::MyAnalytics::MyAnalytics::ResetStatics();
  Tarnwick::Scripts::MyAnalytics::LevelLengthTimer::ResetStatics();
}

}  // namespace app
