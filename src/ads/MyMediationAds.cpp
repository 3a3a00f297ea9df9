/*
 * Drives the mediation network on behalf of the facade. OnCreated reads the settings and starts
 * the network, whose initialised event leads to OnInitialized; that subscribes to the events of
 * both full-screen formats, requests their first loads and creates the banner. While the component
 * is enabled, the facade's show actions arrive here and are answered through the feedback calls.
 * Later network events go back through MyAds::instance, and each close or failed display also
 * requests the next ad, so that loading goes on without the facade asking for it.
 */
#include "ads/MyMediationAds.h"

#include <cmath>
#include <utility>

#include "ads/MyAds.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/sdk/ServiceSettings.h"

namespace Tarnwick::Scripts::MyAds {
namespace {

const char* FlagText(bool flag) { return flag ? "True" : "False"; }

}  // namespace

std::string MyMediationAds::_interstitialAdUnitId;
std::string MyMediationAds::_rewardedAdUnitId;
std::string MyMediationAds::_bannerAdUnitId;

platform::MediationService& MyMediationAds::Mediation() const { return platform::MediationService::Of(GetWorld()); }

void MyMediationAds::OnCreated() {
  const platform::ServiceSettings& settings = platform::ServiceSettings::Of(GetWorld());
  mediationSdkKey = settings.TextOr(kSdkKeySetting, "");
  // The ids must be in place before Initialise, because OnInitialized starts loads and creates the
  // banner from them.
  _interstitialAdUnitId = settings.TextOr(kInterstitialIdSetting, "");
  _rewardedAdUnitId = settings.TextOr(kRewardedIdSetting, "");
  _bannerAdUnitId = settings.TextOr(kBannerIdSetting, "");

  platform::MediationService& mediation = Mediation();
  // The network only calls while this component lives.
  mediation.SubscribeInitialised(this, [this](const platform::MediationConfiguration&) { OnInitialized(); });
  if (mediationSdkKey.empty()) {
    GetWorld().GetLog().Info("[MyMediationAds] no SDK key (setting \"{}\"): the ad network is not started",
                             kSdkKeySetting);
    return;
  }
  mediation.SetSdkKey(mediationSdkKey);
  mediation.Initialise();
}

// Loads wait for this event rather than starting in OnCreated, so without a key none is requested
// from here.
void MyMediationAds::OnInitialized() {
  if (isDebug) Mediation().ShowMediationDebugger();
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBanner();
}

// The names given here are the keys OnDisabled removes by, so the two lists must match. The
// network subscriptions aren't tied to enabling: a close that arrives while the component is
// disabled still reaches the facade.
void MyMediationAds::OnEnabled() {
  MyAds::InterstitialShowAction.Add(*this, "InterstitialShow", &MyMediationAds::InterstitialShow);
  MyAds::RewardedShowAction.Add(*this, "RewardedShow", &MyMediationAds::RewardedShow);
  MyAds::BannerShowAction.Add(*this, "BannerShow", &MyMediationAds::BannerShow);
  MyAds::BannerHideAction.Add(*this, "BannerHide", &MyMediationAds::BannerHide);
}

void MyMediationAds::OnDisabled() {
  const platform::Handle<platform::Component> self(this);
  MyAds::InterstitialShowAction.Remove(self, "InterstitialShow");
  MyAds::RewardedShowAction.Remove(self, "RewardedShow");
  MyAds::BannerShowAction.Remove(self, "BannerShow");
  MyAds::BannerHideAction.Remove(self, "BannerHide");
}

void MyMediationAds::InitializeInterstitialAds() {
  // The handlers go in before the first load, so its outcome, good or bad, is not missed. A lost
  // failure would also mean no retry.
  Mediation().SubscribeInterstitial(
      this, {.loaded = [this](const std::string& id) { OnInterstitialLoadedEvent(id); },
             .loadFailed = [this](const std::string& id, int code) { OnInterstitialFailedEvent(id, code); },
             .failedToDisplay = [this](const std::string& id, int code) { InterstitialFailedToDisplayEvent(id, code); },
             .hidden = [this](const std::string& id) { OnInterstitialDismissedEvent(id); }});
  LoadInterstitial();
}

void MyMediationAds::InitializeRewardedAds() {
  Mediation().SubscribeRewarded(
      this,
      {.loaded = [this](const std::string& id) { OnRewardedAdLoadedEvent(id); },
       .loadFailed = [this](const std::string& id, int code) { OnRewardedAdFailedEvent(id, code); },
       .failedToDisplay = [this](const std::string& id, int code) { OnRewardedAdFailedToDisplayEvent(id, code); },
       .displayed = {},
       .clicked = {},
       .hidden = [this](const std::string& id) { OnRewardedAdDismissedEvent(id); },
       .receivedReward = [this](const std::string& id,
                                const platform::AdReward& reward) { OnRewardedAdReceivedRewardEvent(id, reward); }});
  LoadRewardedAd();
}

void MyMediationAds::InitializeBanner() {
  if (_bannerAdUnitId.empty()) return;
  // The banner has to exist before ShowBanner, so bannerAutoShow is looked at last.
  Mediation().CreateBanner(_bannerAdUnitId, platform::BannerPosition::BottomCenter);
  if (bannerAutoShow) Mediation().ShowBanner(_bannerAdUnitId);
}

void MyMediationAds::LoadInterstitial() {
  if (!_interstitialAdUnitId.empty()) Mediation().LoadInterstitial(_interstitialAdUnitId);
}

void MyMediationAds::LoadRewardedAd() {
  if (!_rewardedAdUnitId.empty()) Mediation().LoadRewardedAd(_rewardedAdUnitId);
}

void MyMediationAds::RetryLater(const char* load) {
  // Counted before the delay is worked out, so the first failure waits 2 s, not 1 s. Both formats
  // share the count: an interstitial failure followed by a rewarded one gives waits of 2 s and 4
  // s, and a load of either makes the next wait 2 s again.
  ++retryAttempt;
  // Calls by name, so the strings passed in must match the operations registered in Describe; a
  // renamed method needs both changed.
  Invoke(load, std::ldexp(1.0f, retryAttempt));
}

void MyMediationAds::OnInterstitialLoadedEvent(const std::string&) { retryAttempt = 0; }

void MyMediationAds::OnInterstitialFailedEvent(const std::string&, int) { RetryLater("LoadInterstitial"); }

void MyMediationAds::InterstitialFailedToDisplayEvent(const std::string&, int errorCode) {
  // The ad that failed is replaced first, then the facade lets the requester go. FailedToShow
  // rather than InterstitialClosed is called, so the interstitial wait isn't restarted.
  LoadInterstitial();
  if (MyAds* facade = MyAds::instance.Get()) facade->FailedToShow(std::to_string(errorCode));
}

void MyMediationAds::OnInterstitialDismissedEvent(const std::string&) {
  // The requester's continuation runs inside this call, before the next load is requested.
  if (MyAds* facade = MyAds::instance.Get()) facade->InterstitialClosed();
  LoadInterstitial();
}

void MyMediationAds::OnRewardedAdLoadedEvent(const std::string&) {
  // Clears the interstitial's failures as well. The facade is told about rewarded loads alone,
  // since buttons wait for them; interstitial readiness is checked at the show.
  retryAttempt = 0;
  MyAds::RewardedLoaded(GetWorld());
}

void MyMediationAds::OnRewardedAdFailedEvent(const std::string&, int) { RetryLater("LoadRewardedAd"); }

void MyMediationAds::OnRewardedAdFailedToDisplayEvent(const std::string&, int errorCode) {
  LoadRewardedAd();
  // A requester still waiting is told false, so a reward button becomes pressable again.
  if (MyAds* facade = MyAds::instance.Get()) facade->FailedToShow(std::to_string(errorCode));
}

void MyMediationAds::OnRewardedAdDismissedEvent(const std::string&) {
  // The facade pays or refuses here from what it has noted so far, so the reward event has to come
  // before this one.
  if (MyAds* facade = MyAds::instance.Get()) facade->RewardedClosed();
  LoadRewardedAd();
}

void MyMediationAds::OnRewardedAdReceivedRewardEvent(const std::string&, const platform::AdReward&) {
  // The event brings no placement name, so the one kept by RewardedShow is reported.
  MyAds::RewardedReward(GetWorld(), _rewardedCurrentName);
}

void MyMediationAds::InterstitialShow(std::string placeName) {
  platform::Log& log = GetWorld().GetLog();
  log.Info("[MyMediationAds] OnAdsInterstitialShow");
  // Readiness is asked once and used for both the show and the answer, so the two can't disagree.
  // When no ad is ready nothing is loaded from here; the loads and retries under way go on by
  // themselves.
  const bool ready = Mediation().IsInterstitialReady(_interstitialAdUnitId);
  log.Info("[MyMediationAds] OnAdsInterstitialShow - isReady {}", FlagText(ready));
  if (ready) Mediation().ShowInterstitial(_interstitialAdUnitId);
  MyAds::InterstitialShowFeedback(GetWorld(), ready, placeName);
}

void MyMediationAds::RewardedShow(std::string placeName) {
  // Kept before the show because the reward event needs it later. The argument has been moved
  // from, so the feedback below uses the member.
  _rewardedCurrentName = std::move(placeName);
  const bool ready = Mediation().IsRewardedAdReady(_rewardedAdUnitId);
  if (ready) Mediation().ShowRewardedAd(_rewardedAdUnitId);
  MyAds::RewardedShowFeedback(GetWorld(), ready, _rewardedCurrentName);
}

// Nothing in the game raises the banner actions; each does what its name says.
void MyMediationAds::BannerShow() {
  if (!_bannerAdUnitId.empty()) Mediation().ShowBanner(_bannerAdUnitId);
}

void MyMediationAds::BannerHide() {
  if (!_bannerAdUnitId.empty()) Mediation().HideBanner(_bannerAdUnitId);
}

// Clears the ad-unit ids, which are shared by all instances; the next OnCreated reads them again.
// The retry count and the current placement belong to the instance and need no reset.
void MyMediationAds::ResetStatics() {
  _interstitialAdUnitId.clear();
  _rewardedAdUnitId.clear();
  _bannerAdUnitId.clear();
}

}  // namespace Tarnwick::Scripts::MyAds
