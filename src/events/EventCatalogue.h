#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Color.h"

// The event records the studio's shared library declares for common game
// moments, each the value a channel of the bus (GlobalEvents<T>) carries. They
// are plain records in one table rather than a file each: they hold data and
// no behaviour. This game handles only OnGameInputEnable (GameInput's switch)
// and raises none of them; the rest keep the catalogue's shape for the
// studio's other games.

struct OnGameOverPrepare {
  bool IsHumanPlayer = false;
};
struct OnGameOver {
  int totalGames = 0;
};
struct OnLevelProgressSet {
  int value = 0;
};
struct OnGameReaction {
  bool Perfect = false;
};
struct OnGameReactionFlash {
  platform::Color Color;
};
struct OnScreenRateShow {
  bool IsBtnClick = false;
};
struct OnLeaderboardAddInfo {
  int Id = 0;
  float Damage = 0.0f;
};
struct OnLeaderboardAddItem {
  int Id = 0;
  bool IsPlayer = false;
};
struct OnVibrate {
  int TrySmooth = 0;
  bool OnlySmooth = false;
};
struct OnMissIndicator {
  glm::vec2 Position{0.0f};
};
struct OnCameraZoom {
  float ZoomValue = 0.0f;
};
struct OnCameraOffsetAdd {
  glm::vec3 Offset{0.0f};
};
struct OnPointsAdd {
  bool Perfect = false;
};
struct OnPointsAddAtPosition {
  bool Perfect = false;
  glm::vec3 Position{0.0f};
};
struct OnCombo {
  int Count = 0;
};
struct OnPointsPopupAdd {
  int Count = 0;
};
struct OnPointsPopupAddAtPosition {
  int Count = 0;
  glm::vec3 Position{0.0f};
};
// Switches GameInput's image catching the pointer on (true) and off.
struct OnGameInputEnable {
  bool Flag = false;
};
struct OnBestScoreNew {
  int Count = 0;
};
struct OnTimerStart {
  float TimeCount = 0.0f;
};
struct OnGiftAvailable {
  bool IsAvailable = false;
};
struct OnCoinsAdd {
  int Count = 0;
};
struct OnCoinsAdded {
  int Total = 0;
};
struct OnAdsRewardedBuySkin {
  int Id = 0;
};
struct OnBuySkinByRewarded {
  int Id = 0;
};
struct OnBuySkin {
  int Id = 0;
};
struct OnBuySkinByIAP {
  int Id = 0;
};
struct OnGiftSkin {
  int Id = 0;
};
struct OnCoinsAddToScreen {
  int CoinsCount = 0;
};
struct OnGiftResetTimer {
  bool IsResetTimer = false;
};
struct OnIAPsBuySkin {
  int Id = 0;
};
struct AchievementProgress {
  std::string Id;
  int Progress = 0;
};
struct OnDebugLog {
  std::string message;
};

// Moments that carry nothing but their own happening.
struct OnGameStart {};
struct OnPlayerRun {};
struct OnGameLevelWin {};
struct OnGameReady {};
struct OnGameLoaded {};
struct OnShowMenu {};
struct OnHideMenu {};
struct OnScreenReviveShow {};
struct OnScreenSkinsShow {};
struct OnScreenSkinsHide {};
struct OnScreenLeaderboardShow {};
struct OnRate {};
struct OnComboReset {};
struct OnTimerShow {};
struct OnTimerRivive {};
struct OnTimerContinue {};
struct OnTimerPause {};
struct OnTimerReset {};
struct OnTimerHide {};
struct OnBtnShareClick {};
struct OnBtnShareGifClick {};
struct OnSkinsUnlockAll {};
struct OnSkinAllOpened {};
struct OnSkinAllGeneralOpened {};
struct OnGiftCollected {};
struct OnGiftShowRandomSkinAnimation {};
struct OnHideGiftScreen {};
struct OnGiftAnimationDone {};
struct OnGifSaved {};
struct OnGifShared {};
struct OnIAPsBuyTier1 {};
struct OnIAPsBuyTier2 {};
struct OnIAPsBuyNoAds {};
struct OnIAPsBuyUnlockAll {};

namespace Tarnwick::Scripts::Events {

struct OnAdsRewardedShow {
  std::string Name;
};
struct OnAdsRewardedClosed {
  bool IsReward = false;
};
struct OnAdsDisable {};
struct OnAdsInterstitialShow {};
struct OnAdsInterstitialClosed {};
struct OnAdsRewardedReward {};
struct OnAdsBannerShow {};
struct OnAdsBannerHide {};

}  // namespace Tarnwick::Scripts::Events
