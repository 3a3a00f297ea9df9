/*
 * Keeps the state of one ad request at a time and passes control between requester and adapter. A
 * show stores the requester's continuation, sets _isShowingAds and raises a show action; the
 * adapter's feedback call is reported to analytics, and a negative answer closes the request at
 * once. Otherwise the request stays open until InterstitialClosed, RewardedClosed or FailedToShow
 * takes the continuation and clears _isShowingAds. The two close methods also clear
 * _interstitialTimerOver and restart the wait that sets it again.
 */
#include "ads/MyAds.h"

#include <utility>

#include "analytics/MyAnalytics.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/sdk/DeviceServices.h"
#include "platform/sdk/ServiceSettings.h"

namespace Tarnwick::Scripts::MyAds {
namespace {

constexpr const char* kInterstitial = "interstitial";
constexpr const char* kRewarded = "rewarded";
constexpr const char* kDefaultPlacement = "default";

const char* FlagText(bool flag) { return flag ? "True" : "False"; }

}  // namespace

platform::Handle<MyAds> MyAds::instance;
Events::CallbackList<> MyAds::BannerShowAction = Events::CallbackList<>::WithDoNothingHandler();
Events::CallbackList<> MyAds::BannerHideAction = Events::CallbackList<>::WithDoNothingHandler();
Events::CallbackList<std::string> MyAds::InterstitialShowAction =
    Events::CallbackList<std::string>::WithDoNothingHandler();
Events::CallbackList<std::string> MyAds::RewardedShowAction = Events::CallbackList<std::string>::WithDoNothingHandler();
Events::CallbackList<> MyAds::OnRewardedLoaded = Events::CallbackList<>::WithDoNothingHandler();
bool MyAds::_isRewardedLoaded = false;
MyAds::Closed MyAds::_interstitialClosed;
MyAds::RewardedClosedHandler MyAds::_rewardedClosed;
bool MyAds::_isShowingAds = false;
bool MyAds::_interstitialTimerOver = false;
bool MyAds::_gotReward = false;

void MyAds::OnCreated() {
  // The first facade stays registered; a second one created beside it doesn't take over the
  // closes.
  if (!instance) instance = this;
  const platform::ServiceSettings& settings = platform::ServiceSettings::Of(GetWorld());
  // The field itself is the fallback, so a missing setting keeps the scene's value. This has to
  // happen before OnFirstFrame, which starts the first wait from it.
  interstitialFirstTimer = static_cast<float>(settings.NumberOr(kFirstTimerSetting, interstitialFirstTimer));
  interstitialLoopTimer = static_cast<float>(settings.NumberOr(kLoopTimerSetting, interstitialLoopTimer));
  interstitialAutoShow = settings.FlagOr(kAutoShowSetting, interstitialAutoShow);
}

void MyAds::OnFirstFrame() { RestartPacing(interstitialFirstTimer); }

void MyAds::RestartPacing(float delay) {
  // At most one wait may run, or an older one would open the gate too early. With the default
  // timers, a rewarded ad closed at 100 s moves the next interstitial to 160 s; the first wait,
  // left running, would allow it at 120 s.
  StopAllRoutines();
  StartRoutine(ShowInterstitialRoutine(delay));
}

platform::Routine MyAds::ShowInterstitialRoutine(float delay) {
  co_await platform::Wait(delay);
  // Set before the automatic request, which InterstitialShow would otherwise refuse. If another ad
  // is showing at that moment the request is refused anyway, and that ad's close starts a new
  // wait.
  _interstitialTimerOver = true;
  if (interstitialAutoShow) InterstitialShow(GetWorld(), {}, kDefaultPlacement);
}

void MyAds::Report(platform::World& world, const char* name, const char* adType, const std::string& placeName,
                   const char* result) {
  // Read at the moment of the report, so it may differ from the state when the ad was asked for.
  const bool connection = platform::DeviceServices::Of(world).NetworkReachable();
  MyAnalytics::MyAnalytics::AdsEvent(world, name, adType, placeName, result, connection);
}

void MyAds::InterstitialShow(platform::World& world, Closed interstitialClosed, const std::string& placeName) {
  world.GetLog().Info("[MyAds] ShowInterstitial isShowingAds - {} interstitialTimerOver - {}", FlagText(_isShowingAds),
                      FlagText(_interstitialTimerOver));
  // A refused request still lets the requester go on, before this call returns. With the default
  // first timer, a request at 90 s runs its continuation at once and raises no show.
  if (_isShowingAds || !_interstitialTimerOver) {
    if (interstitialClosed) interstitialClosed();
    return;
  }
  // Stored before the action is raised, because the adapter may answer, and so close the request,
  // inside Raise. An empty continuation leaves the slot as it is.
  if (interstitialClosed) _interstitialClosed = std::move(interstitialClosed);
  _isShowingAds = true;
  InterstitialShowAction.Raise(placeName);
}

void MyAds::InterstitialShowFeedback(platform::World& world, bool result, const std::string& placeName) {
  if (result) {
    // The network tells of no watch of its own, so the start stands for it.
    Report(world, "video_ads_available", kInterstitial, placeName, "success");
    Report(world, "video_ads_started", kInterstitial, placeName, "start");
    Report(world, "video_ads_watch", kInterstitial, placeName, "watched");
    return;
  }
  // No ad counts as a closed one: the requester goes on, and the next interstitial waits the full
  // interstitialLoopTimer, 60 s by default.
  if (MyAds* facade = instance.Get()) facade->InterstitialClosed();
  Report(world, "video_ads_available", kInterstitial, placeName, "not_available");
}

void MyAds::InterstitialClosed() {
  GetWorld().GetLog().Info("[MyAds] OnAdsInterstitialClosed");
  // The slot is emptied before the call, so a continuation runs at most once. _isShowingAds is
  // still set meanwhile: an interstitial asked for from inside the continuation is refused, and
  // its own continuation runs straight away.
  if (Closed closed = std::exchange(_interstitialClosed, {})) closed();
  _isShowingAds = false;
  _interstitialTimerOver = false;
  RestartPacing(interstitialLoopTimer);
}

void MyAds::RewardedShow(platform::World& world, RewardedClosedHandler rewardedClosed, const std::string& placeName) {
  world.GetLog().Info("[MyAds] ShowRewarded isShowingAds - {}", FlagText(_isShowingAds));
  if (_isShowingAds) return;
  if (rewardedClosed) _rewardedClosed = std::move(rewardedClosed);
  _isShowingAds = true;
  // This show uses up the loaded ad, so a later RewardedEnable waits for the next load report.
  _isRewardedLoaded = false;
  RewardedShowAction.Raise(placeName);
}

void MyAds::RewardedShowFeedback(platform::World& world, bool result, const std::string& placeName) {
  if (result) {
    Report(world, "video_ads_available", kRewarded, placeName, "success");
    Report(world, "video_ads_started", kRewarded, placeName, "start");
    return;
  }
  // _gotReward is still clear here, so the requester is told false. This close restarts the
  // interstitial wait too.
  if (MyAds* facade = instance.Get()) facade->RewardedClosed();
  Report(world, "video_ads_available", kRewarded, placeName, "not_available");
}

void MyAds::RewardedReward(platform::World& world, const std::string& placeName) {
  // Kept until RewardedClosed, which hands it to the requester; a reward reported after the close
  // would miss its own request.
  _gotReward = true;
  Report(world, "video_ads_watch", kRewarded, placeName, "watched");
}

void MyAds::RewardedClosed() {
  GetWorld().GetLog().Info("[MyAds] OnAdsRewardedClosed");
  // The reward flag must be read before it is cleared below, or the next ad's requester could
  // inherit it. _isShowingAds is still set during the call, so a rewarded show asked for from
  // inside is dropped.
  if (RewardedClosedHandler closed = std::exchange(_rewardedClosed, {})) closed(_gotReward);
  _gotReward = false;
  _isShowingAds = false;
  _interstitialTimerOver = false;
  RestartPacing(interstitialLoopTimer);
}

void MyAds::RewardedLoaded(platform::World& world) {
  world.GetLog().Info("[MyAds] RewardedLoaded()");
  // Set before the handlers run, so one that calls RewardedEnable meanwhile is answered at once.
  _isRewardedLoaded = true;
  OnRewardedLoaded.Raise();
}

void MyAds::RewardedEnable(platform::Handle<platform::Component> owner, std::string operation,
                           std::function<void()> rewardedLoaded) {
  if (_isRewardedLoaded) {
    // Must not be empty: calling an empty std::function throws.
    rewardedLoaded();
    return;
  }
  OnRewardedLoaded.Add(owner, std::move(operation), std::move(rewardedLoaded));
}

void MyAds::RewardedDisable(const platform::Handle<platform::Component>& owner, std::string_view operation) {
  OnRewardedLoaded.Remove(owner, operation);
}

void MyAds::BannerShow() { BannerShowAction.Raise(); }

void MyAds::BannerHide() { BannerHideAction.Raise(); }

void MyAds::FailedToShow(const std::string& errorCode) {
  GetWorld().GetLog().Info("[MyAds}} {}", errorCode);
  // Neither _interstitialTimerOver nor a running wait is touched, so a failed display costs no new
  // wait, unlike a close.
  _isShowingAds = false;
  if (Closed closed = std::exchange(_interstitialClosed, {})) closed();
  if (RewardedClosedHandler closed = std::exchange(_rewardedClosed, {})) closed(false);
  _gotReward = false;
}

// Puts the statics back to their starting values, since they outlive the component. Clearing
// `instance` lets the next facade register; a static added to the class needs a line here too.
void MyAds::ResetStatics() {
  instance = nullptr;
  BannerShowAction = Events::CallbackList<>::WithDoNothingHandler();
  BannerHideAction = Events::CallbackList<>::WithDoNothingHandler();
  InterstitialShowAction = Events::CallbackList<std::string>::WithDoNothingHandler();
  RewardedShowAction = Events::CallbackList<std::string>::WithDoNothingHandler();
  OnRewardedLoaded = Events::CallbackList<>::WithDoNothingHandler();
  _isRewardedLoaded = false;
  _interstitialClosed = {};
  _rewardedClosed = {};
  _isShowingAds = false;
  _interstitialTimerOver = false;
  _gotReward = false;
}

}  // namespace Tarnwick::Scripts::MyAds
