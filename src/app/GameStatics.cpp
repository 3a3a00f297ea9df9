#include "app/GameStatics.h"

#include "analytics/LevelLengthTimer.h"
#include "analytics/MyAnalytics.h"
#include "flow/ScenesManager.h"
#include "shared/LevelShared.h"
#include "ui/MainMenu.h"
#include "ui/VibzUI.h"

namespace app {

void GameStatics::ResetAll() {
  Tarnwick::Scripts::MyAnalytics::MyAnalytics::ResetStatics();
  Tarnwick::Scripts::MyAnalytics::LevelLengthTimer::ResetStatics();
  ScenesManager::ResetStatics();
  LevelShared::ResetStatics();
  MainMenu::ResetStatics();
  VibzUI::ResetStatics();
}

}  // namespace app
