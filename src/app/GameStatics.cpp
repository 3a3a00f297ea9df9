#include "app/GameStatics.h"

#include "analytics/LevelLengthTimer.h"
#include "analytics/MyAnalytics.h"
#include "events/GameInput.h"
#include "events/GlobalEventsMaitenance.h"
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
  Tarnwick::Scripts::Utils::GameInput::ResetStatics();
  Tarnwick::Scripts::Events::GlobalEventsMaitenance::ResetStatics();
}

}  // namespace app
