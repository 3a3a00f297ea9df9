#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/sdk/MediationService.h"

namespace Tarnwick::Scripts::MyAds {

// Binds the ad facade (MyAds) to the mediation network: starts the network,
// creates the banner, keeps one interstitial and one rewarded ad loaded ahead
// of need, answers each of the facade's shows at once with whether an ad was
// ready, and turns the network's close and reward events into the facade's calls.
//
// A load that fails is tried again after 2^n seconds of game time, n being the
// failures in a row of either format: 2, 4, 8, ... with no upper limit, since a
// phone that stays offline for long is better asked seldom. A loaded ad of
// either format starts the count again.
//
// The key and the ad-unit ids are the settings named below, read when the
// component is created; they are never set in scenes nor written to the log in
// full. An empty id switches its format off; without a key the network is not
// started and every show finds no ad ready.
class MyMediationAds final : public platform::Component {
 public:
  static constexpr const char* kSdkKeySetting = "mediation.sdkKey";
  static constexpr const char* kInterstitialIdSetting = "mediation.interstitialAdUnit";
  static constexpr const char* kRewardedIdSetting = "mediation.rewardedAdUnit";
  static constexpr const char* kBannerIdSetting = "mediation.bannerAdUnit";

  // Opens the network's diagnostic screen once the network has started. Default false.
  bool isDebug = false;
  // Shows the banner as soon as it has been created. Default false.
  bool bannerAutoShow = false;

  // The handlers the facade's four actions run while this component is enabled.
  void InterstitialShow(std::string placeName);
  void RewardedShow(std::string placeName);
  void BannerShow();
  void BannerHide();

  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBanner();
  // Also the names the delayed retries call.
  void LoadInterstitial();
  void LoadRewardedAd();

  // Failed loads in a row, of either format.
  [[nodiscard]] int RetryAttempt() const noexcept { return retryAttempt; }

  static void ResetStatics();

  static void Describe(platform::TypeBuilder<MyMediationAds>& type) {
    type.Name("MyMediationAds")
        .Field("isDebug", &MyMediationAds::isDebug)
        .Field("bannerAutoShow", &MyMediationAds::bannerAutoShow)
        .Operation("BannerShow", &MyMediationAds::BannerShow)
        .Operation("BannerHide", &MyMediationAds::BannerHide)
        .Operation("LoadInterstitial", &MyMediationAds::LoadInterstitial)
        .Operation("LoadRewardedAd", &MyMediationAds::LoadRewardedAd);
  }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnInitialized();
  void OnInterstitialLoadedEvent(const std::string& adUnitId);
  void OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
  void OnInterstitialDismissedEvent(const std::string& adUnitId);
  void OnRewardedAdLoadedEvent(const std::string& adUnitId);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, int errorCode);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const platform::AdReward& reward);
  // Counts the failure and calls `load` by name after the back-off delay.
  void RetryLater(const char* load);
  [[nodiscard]] platform::MediationService& Mediation() const;

  std::string mediationSdkKey;
  static std::string _interstitialAdUnitId;
  static std::string _rewardedAdUnitId;
  static std::string _bannerAdUnitId;
  std::string _rewardedCurrentName;
  int retryAttempt = 0;
};

}  // namespace Tarnwick::Scripts::MyAds
