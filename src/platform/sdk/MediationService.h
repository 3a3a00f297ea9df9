#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/WorldSystem.h"
#include "platform/sdk/AdEvent.h"

namespace platform {

class Component;
class World;

// What the network says about itself once it has started.
struct MediationConfiguration {
  // The player's region as the network sees it (ISO 3166 alpha-2; "ZZ": unknown).
  std::string countryCode;
};

// What a rewarded ad pays when it has been watched to the end.
struct AdReward {
  std::string label;
  int amount = 0;
};

using MediationInitialisedHandler = std::function<void(const MediationConfiguration&)>;
using AdHandler = std::function<void(const std::string& adUnitId)>;
using AdErrorHandler = std::function<void(const std::string& adUnitId, int errorCode)>;
using AdRewardHandler = std::function<void(const std::string& adUnitId, const AdReward&)>;

// The events of interstitial ads; a handler left empty is not called.
struct InterstitialEvents {
  AdHandler loaded{};
  AdErrorHandler loadFailed{};
  AdErrorHandler failedToDisplay{};
  AdHandler hidden{};
};

// The events of rewarded ads; a handler left empty is not called.
struct RewardedEvents {
  AdHandler loaded{};
  AdErrorHandler loadFailed{};
  AdErrorHandler failedToDisplay{};
  AdHandler displayed{};
  AdHandler clicked{};
  AdHandler hidden{};
  AdRewardHandler receivedReward{};
};

enum class BannerPosition { BottomCenter };

// The error codes that load-failed and failed-to-display events carry.
struct MediationError {
  static constexpr int kNoFill = 204;
  static constexpr int kTimeout = -1001;
  static constexpr int kNetwork = -1009;
  // A load asked for before initialisation completed.
  static constexpr int kNotInitialised = -5601;
  // A show of an ad unit that holds no loaded ad.
  static constexpr int kNotReady = -5602;
  // The loaded ad could not be put on the screen; it is used up.
  static constexpr int kDisplayFailed = -5603;
  // A show while another full-screen ad is up.
  static constexpr int kAdAlreadyShowing = -5604;
};

// The ad mediation SDK as the game sees it: interstitial and rewarded ads,
// banners and the network's diagnostic screen. Every event arrives on the main
// thread during the frame (see the implementation for the step).
//
// A subscription names the component it is for; its handlers are skipped once
// that component is on its way out and dropped once it is gone, so the SDK never
// calls into a destroyed component. Subscriptions are otherwise kept for the
// world's life. An event due while nobody listens is not heard.
class MediationService : public WorldSystem {
 public:
  // The world's mediation service; a simulated network with default settings
  // when the program installed none, so a test world needs no set-up.
  [[nodiscard]] static MediationService& Of(World& world);

  virtual void SubscribeInitialised(Handle<Component> owner, MediationInitialisedHandler handler) = 0;
  // Must precede Initialise.
  virtual void SetSdkKey(std::string_view key) = 0;
  // Starts the SDK; the initialised event announces when it is done.
  virtual void Initialise() = 0;
  virtual void ShowMediationDebugger() = 0;

  virtual void SubscribeInterstitial(Handle<Component> owner, InterstitialEvents handlers) = 0;
  virtual void LoadInterstitial(std::string_view adUnitId) = 0;
  [[nodiscard]] virtual bool IsInterstitialReady(std::string_view adUnitId) const = 0;
  virtual void ShowInterstitial(std::string_view adUnitId) = 0;

  virtual void SubscribeRewarded(Handle<Component> owner, RewardedEvents handlers) = 0;
  virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
  [[nodiscard]] virtual bool IsRewardedAdReady(std::string_view adUnitId) const = 0;
  virtual void ShowRewardedAd(std::string_view adUnitId) = 0;

  // A banner exists hidden until shown.
  virtual void CreateBanner(std::string_view bannerId, BannerPosition position) = 0;
  virtual void ShowBanner(std::string_view bannerId) = 0;
  virtual void HideBanner(std::string_view bannerId) = 0;

  // How many of the latest delivered events are kept.
  static constexpr std::size_t kRecordedEvents = 32;
  // The latest events delivered to the game, oldest first.
  [[nodiscard]] const std::deque<AdEvent>& RecentEvents() const noexcept { return recentEvents_; }

 protected:
  // An implementation tells of each event as it delivers it.
  void Record(AdEvent event);

 private:
  std::deque<AdEvent> recentEvents_;
};

}  // namespace platform
