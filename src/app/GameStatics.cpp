/*
 * Calls the reset of each class listed here, and a class that gains static state needs its own
 * line. In GameRun the scope that calls this is made before the world and destroyed after it, so
 * these resets run with no world of that run alive and must not reach for one.
 */
#include "app/GameStatics.h"

#include "ads/MyAds.h"
#include "ads/MyMediationAds.h"
#include "analytics/LevelLengthTimer.h"
#include "analytics/MyAnalytics.h"
#include "events/GameInput.h"
#include "events/GlobalEventsMaitenance.h"
#include "flow/ScenesManager.h"
#include "shared/LevelShared.h"
#include "shop/Bonus.h"
#include "shop/BonusMenu.h"
#include "shop/MaskMenu.h"
#include "shop/WeaponMenu.h"
#include "ui/MainMenu.h"
#include "ui/VibzUI.h"

namespace app {

void GameStatics::ResetAll() {
  Tarnwick::Scripts::MyAds::MyAds::ResetStatics();
  Tarnwick::Scripts::MyAds::MyMediationAds::ResetStatics();
  Tarnwick::Scripts::MyAnalytics::MyAnalytics::ResetStatics();
  Tarnwick::Scripts::MyAnalytics::LevelLengthTimer::ResetStatics();
  ScenesManager::ResetStatics();
  LevelShared::ResetStatics();
  Menu::WeaponMenu::ResetStatics();
  Menu::MaskMenu::ResetStatics();
  Menu::BonusMenu::ResetStatics();
  Bonus::ResetStatics();
  MainMenu::ResetStatics();
  VibzUI::ResetStatics();
  Tarnwick::Scripts::Utils::GameInput::ResetStatics();
  Tarnwick::Scripts::Events::GlobalEventsMaitenance::ResetStatics();
}

}  // namespace app
