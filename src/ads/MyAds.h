#pragma once

#include <functional>
#include <string>

#include "events/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class World;
}

namespace Tarnwick::Scripts::MyAds {

// The one door through which the game asks for ads; it knows no ad network.
// An adapter joins the four show actions when it is enabled and answers each
// show at once with a feedback call, then reports the close (and, for a
// rewarded ad, the reward) later. The facade paces interstitials, reports
// every attempt to analytics and calls the requester back when the ad is over.
//
// Pacing: no interstitial until interstitialFirstTimer seconds of game time
// after the facade starts, and none for interstitialLoopTimer seconds after
// any ad closes. The waits count the scaled clock, so slow motion stretches
// them. Rewarded ads are refused only while another ad is showing.
//
// The state is static and lives for the whole run, as the ad network does;
// the component only carries the pacing routine and the timer settings.
class MyAds final : public platform::Component {
 public:
  // Settings that, when present, replace the scene's values of the fields below.
  static constexpr const char* kFirstTimerSetting = "ads.interstitialFirstTimer";
  static constexpr const char* kLoopTimerSetting = "ads.interstitialLoopTimer";
  static constexpr const char* kAutoShowSetting = "ads.interstitialAutoShow";

  using Closed = std::function<void()>;
  using RewardedClosedHandler = std::function<void(bool reward)>;

  // The registered facade; the adapter reports closes to it.
  static platform::Handle<MyAds> instance;
  static Events::CallbackList<> BannerShowAction;
  static Events::CallbackList<> BannerHideAction;
  // The adapter's shows, given the placement name.
  static Events::CallbackList<std::string> InterstitialShowAction;
  static Events::CallbackList<std::string> RewardedShowAction;
  // Raised at every rewarded load report.
  static Events::CallbackList<> OnRewardedLoaded;

  // Seconds of game time before the first interstitial may show. Default 120.
  float interstitialFirstTimer = 120.0f;
  // Seconds of game time after each closed ad before the next interstitial. Default 60.
  float interstitialLoopTimer = 60.0f;
  // Ask for an interstitial by itself whenever a wait runs out. Default false.
  bool interstitialAutoShow = false;

  // `interstitialClosed` (may be empty) runs when the request is over, with or without an ad.
  static void InterstitialShow(platform::World& world, Closed interstitialClosed, const std::string& placeName);
  static void InterstitialShowFeedback(platform::World& world, bool result, const std::string& placeName);
  void InterstitialClosed();

  // `rewardedClosed` learns at the close whether the reward was earned; a
  // request while an ad is showing is dropped and never calls it.
  static void RewardedShow(platform::World& world, RewardedClosedHandler rewardedClosed, const std::string& placeName);
  static void RewardedShowFeedback(platform::World& world, bool result, const std::string& placeName);
  static void RewardedReward(platform::World& world, const std::string& placeName);
  void RewardedClosed();
  static void RewardedLoaded(platform::World& world);

  // Runs `rewardedLoaded` now if a rewarded ad is loaded; otherwise it joins
  // OnRewardedLoaded, as `operation` of `owner`, until RewardedDisable.
  static void RewardedEnable(platform::Handle<platform::Component> owner, std::string operation,
                             std::function<void()> rewardedLoaded);
  static void RewardedDisable(const platform::Handle<platform::Component>& owner, std::string_view operation);

  static void BannerShow();
  static void BannerHide();

  // The requester in progress is let go (a rewarded one without its reward)
  // and the next request is possible; the adapter calls it when an ad whose
  // show had started could not be put on the screen.
  void FailedToShow(const std::string& errorCode);

  [[nodiscard]] static bool IsShowingAds() noexcept { return _isShowingAds; }
  [[nodiscard]] static bool InterstitialTimerOver() noexcept { return _interstitialTimerOver; }
  [[nodiscard]] static bool IsRewardedLoaded() noexcept { return _isRewardedLoaded; }

  static void ResetStatics();

  static void Describe(platform::TypeBuilder<MyAds>& type) {
    type.Name("MyAds")
        .Field("interstitialFirstTimer", &MyAds::interstitialFirstTimer)
        .AtLeast(0)
        .Unit("seconds")
        .Field("interstitialLoopTimer", &MyAds::interstitialLoopTimer)
        .AtLeast(0)
        .Unit("seconds")
        .Field("interstitialAutoShow", &MyAds::interstitialAutoShow)
        .Operation("InterstitialClosed", &MyAds::InterstitialClosed)
        .Operation("RewardedClosed", &MyAds::RewardedClosed)
        .Operation("FailedToShow", &MyAds::FailedToShow);
  }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  platform::Routine ShowInterstitialRoutine(float delay);
  void RestartPacing(float delay);
  static void Report(platform::World& world, const char* name, const char* adType, const std::string& placeName,
                     const char* result);

  static bool _isRewardedLoaded;
  static Closed _interstitialClosed;
  static RewardedClosedHandler _rewardedClosed;
  static bool _isShowingAds;
  static bool _interstitialTimerOver;
  static bool _gotReward;
};

}  // namespace Tarnwick::Scripts::MyAds
