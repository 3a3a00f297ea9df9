#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "platform/log/ModuleLog.h"
#include "platform/sdk/AdFormat.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/MediationDebugger.h"
#include "platform/sdk/MediationService.h"
#include "platform/sdk/MediationSimulation.h"
#include "platform/sdk/Subscribers.h"

namespace platform {

// A mediation network that runs on this machine: loads answer after a latency
// with a fill decided by a fill rate, and a shown ad is a real overlay in the
// interface (see AdOverlay). Its draws come from a random stream of its own, so
// ads never shift the game's draws and a run replays exactly for one seed.
//
// Every event is delivered from Step, at frame step 6 (FrameStage::Tweens),
// never from inside a call: a load answers after the load latency (game time);
// a show's displayed or failed-to-display event, and an answer that needs no
// waiting, at the next step (in the same frame when the call came earlier in
// it); a close pressed in a frame sends its reward and hidden events at that
// frame's step. What changes the screen happens at the call: the overlay is up
// when ShowRewardedAd returns, and the game clock is held from then until the
// ad closes.
//
// Choices where a real network would leave some room:
// - Initialise without an SDK key logs an error and never initialises; a key
//   set after Initialise is ignored (logged). Initialise twice is one start.
// - A load before initialisation completes fails with kNotInitialised (logged);
//   readiness is false until then.
// - A load of a unit that is loading waits for the answer already coming; of a
//   unit that is ready, announces loaded again without drawing.
// - While the device reports no network (DeviceServices), every load fails
//   with kNetwork after the latency.
// - Showing uses the loaded ad up, also when it then fails to display.
// - Banners need no initialisation: they are local strips, shown and hidden at
//   the call, and they do not hold the game clock.
// - The diagnostic screen does not hold the game clock either.
class SimulatedMediation final : public MediationService {
 public:
  explicit SimulatedMediation(World& world, MediationSimulation settings = {});

  void SubscribeInitialised(Handle<Component> owner, MediationInitialisedHandler handler) override;
  void SetSdkKey(std::string_view key) override;
  void Initialise() override;
  void ShowMediationDebugger() override;

  void SubscribeInterstitial(Handle<Component> owner, InterstitialEvents handlers) override;
  void LoadInterstitial(std::string_view adUnitId) override { Load(AdFormat::Interstitial, adUnitId); }
  [[nodiscard]] bool IsInterstitialReady(std::string_view adUnitId) const override {
    return IsReady(AdFormat::Interstitial, adUnitId);
  }
  void ShowInterstitial(std::string_view adUnitId) override { Show(AdFormat::Interstitial, adUnitId); }

  void SubscribeRewarded(Handle<Component> owner, RewardedEvents handlers) override;
  void LoadRewardedAd(std::string_view adUnitId) override { Load(AdFormat::Rewarded, adUnitId); }
  [[nodiscard]] bool IsRewardedAdReady(std::string_view adUnitId) const override {
    return IsReady(AdFormat::Rewarded, adUnitId);
  }
  void ShowRewardedAd(std::string_view adUnitId) override { Show(AdFormat::Rewarded, adUnitId); }

  void CreateBanner(std::string_view bannerId, BannerPosition position) override;
  void ShowBanner(std::string_view bannerId) override;
  void HideBanner(std::string_view bannerId) override;

  void Step(World& world) override;

  [[nodiscard]] const MediationSimulation& Settings() const noexcept { return settings_; }
  // The overlay of the ad being shown; null when none is.
  [[nodiscard]] AdOverlay* ShownOverlay() const noexcept { return shown_ ? shown_->overlay.Get() : nullptr; }

 private:
  enum class SdkState { NotStarted, Initialising, Initialised };
  enum class UnitState { NotLoaded, Loading, Ready, LoadFailed, Showing };
  struct AdUnit {
    UnitState state = UnitState::NotLoaded;
    int lastError = 0;
  };
  using Units = std::map<std::string, AdUnit, std::less<>>;
  struct PendingEvent {
    double due = 0.0;  // game time
    std::function<void()> deliver;
  };
  struct ShownAd {
    AdFormat format;
    std::string adUnitId;
    Handle<AdOverlay> overlay;
  };

  [[nodiscard]] Units& UnitsOf(AdFormat format) noexcept;
  [[nodiscard]] const Units& UnitsOf(AdFormat format) const noexcept;
  void Load(AdFormat format, std::string_view adUnitId);
  [[nodiscard]] bool IsReady(AdFormat format, std::string_view adUnitId) const;
  void Show(AdFormat format, std::string_view adUnitId);
  void AnswerLoad(AdFormat format, const std::string& adUnitId, int errorCode);
  void FailToDisplay(AdFormat format, const std::string& adUnitId, int errorCode);
  // The player has closed the shown ad (or it vanished): the clock runs again
  // and the overlay goes.
  void EndShow();
  void After(double gameSeconds, std::function<void()> deliver);
  void DeliverDueEvents();
  // The interstitial or rewarded handler, whichever the format has, after
  // recording the event as `name`.
  template <class Handler, class... Args>
  void Announce(AdFormat format, const char* name, int errorCode, Handler InterstitialEvents::*interstitial,
                Handler RewardedEvents::*rewarded, const std::string& adUnitId, const Args&... args);
  void RecordOf(AdFormat format, const std::string& adUnitId, const char* name, int errorCode);
  [[nodiscard]] bool Happens(float chance) noexcept;
  [[nodiscard]] std::string DebuggerReport() const;

  World& world_;
  ModuleLog log_;
  MediationSimulation settings_;
  Random random_;
  std::string sdkKey_;
  SdkState sdk_ = SdkState::NotStarted;
  Units interstitials_;
  Units rewardedAds_;
  std::map<std::string, Handle<GameObject>, std::less<>> banners_;
  Subscribers<MediationInitialisedHandler> initialisedSubscribers_;
  Subscribers<InterstitialEvents> interstitialSubscribers_;
  Subscribers<RewardedEvents> rewardedSubscribers_;
  std::vector<PendingEvent> pending_;
  std::optional<ShownAd> shown_;
  Handle<MediationDebugger> debugger_;
};

}  // namespace platform
