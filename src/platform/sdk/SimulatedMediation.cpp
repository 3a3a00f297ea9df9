/*
 * Plays an ad network inside the game: requests change an ad unit's state and put their answers in
 * one queue of timed events, which the step delivers to the subscribers. A load draws its outcome
 * at once and announces it after the latency. A show takes a ready ad, holds the game clock and
 * puts up an overlay, and the step ends it when the overlay closes. Handlers run from the step,
 * not inside the call that caused the event, so they may call back into the service. Loads succeed
 * only after the key is set and initialisation has completed.
 */
#include "platform/sdk/SimulatedMediation.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"
#include "platform/sdk/DeviceServices.h"
#include "platform/sdk/OverlayBuilder.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// Mixed into the world's seed so the network's stream differs from the game's.
constexpr std::uint32_t kOwnStream = 0x9E3779B9u;
// Lower than the diagnostic screen's 30001, so that screen lies over a banner.
constexpr int kBannerSortingOrder = 29000;
constexpr Color kBannerColor{0.9f, 0.9f, 0.85f, 1.0f};
// Events due within this of the game time are due: frame times sum with rounding.
constexpr double kDueTolerance = 1e-6;

// Logs only when clamping changed something: a fillRate of 1.5 is reported and becomes 1, while 1
// passes silently.
float InRange(float value, float low, float high, const char* field, const ModuleLog& log) {
  const float kept = std::clamp(value, low, high);
  if (kept != value) log.Warn("{} {} is outside {} to {}; using {}", field, value, low, high, kept);
  return kept;
}

float NotNegative(float value, const char* field, const ModuleLog& log) {
  // A value that is not a number fails this test too and ends as 0.
  if (value >= 0.0f) return value;
  log.Warn("{} {} is negative; using 0", field, value);
  return 0.0f;
}

// Runs while the constructor sets up its members, so the rest of the class can use the delays and
// rates without checking them again.
MediationSimulation Checked(MediationSimulation settings, const ModuleLog& log) {
  settings.initialisationDelay = NotNegative(settings.initialisationDelay, "initialisationDelay", log);
  settings.loadLatency = NotNegative(settings.loadLatency, "loadLatency", log);
  settings.countdownSeconds = NotNegative(settings.countdownSeconds, "countdownSeconds", log);
  settings.fillRate = InRange(settings.fillRate, 0.0f, 1.0f, "fillRate", log);
  settings.displayFailureRate = InRange(settings.displayFailureRate, 0.0f, 1.0f, "displayFailureRate", log);
  return settings;
}

GameObject& MakeBannerStrip(World& world) {
  OverlayBuilder build(world);
  GameObject& canvas = build.MakeCanvas("Test banner", kBannerSortingOrder);
  // Anchor and pivot are both bottom centre, so the strip's lower edge sits on the canvas's lower
  // edge.
  GameObject& strip = build.MakeRect("Strip", canvas, {0.5f, 0.0f}, {0.0f, 0.0f}, {1080.0f, 160.0f}).GetGameObject();
  strip.AddComponent<Image>().SetColor(kBannerColor);
  build.MakeLabel("Label", strip, "Test banner", 56.0f, {0.0f, 0.0f}, {1080.0f, 160.0f})
      .SetColor({0.1f, 0.1f, 0.1f, 1.0f});
  // The canvas is what gets switched on and off; the strip and its label go with it.
  canvas.SetActive(false);
  return canvas;
}

}  // namespace

// The random source reads the checked settings, so settings_ has to be declared before random_ in
// the class. Without a seed of its own the network repeats its draws whenever the world's seed is
// the same.
SimulatedMediation::SimulatedMediation(World& world, MediationSimulation settings)
    : world_(world),
      log_(world.GetLog(), "mediation"),
      settings_(Checked(std::move(settings), ModuleLog(world.GetLog(), "mediation settings"))),
      random_(settings_.seed.value_or(world.Seed() ^ kOwnStream)) {}

// ---------------------------------------------------------------------------
// Start-up

void SimulatedMediation::SubscribeInitialised(Handle<Component> owner, MediationInitialisedHandler handler) {
  initialisedSubscribers_.Add(owner, std::move(handler));
}

void SimulatedMediation::SetSdkKey(std::string_view key) {
  // The key is fixed once initialisation begins; a late one is logged and dropped.
  if (sdk_ != SdkState::NotStarted) {
    log_.Warn("SDK key set after Initialise; the network keeps key {}", ServiceSettings::Masked(sdkKey_));
    return;
  }
  sdkKey_ = key;
}

void SimulatedMediation::Initialise() {
  // Later calls do nothing. A call refused for want of a key leaves the state at NotStarted, so
  // the caller can set the key and try again.
  if (sdk_ != SdkState::NotStarted) return;
  if (sdkKey_.empty()) {
    log_.Error(
        "Initialise without an SDK key; the network stays uninitialised and every ad "
        "load fails (set the key first)");
    return;
  }
  sdk_ = SdkState::Initialising;
  After(settings_.initialisationDelay, [this] {
    // The state changes before the subscribers are told, so a handler can ask for its first load
    // straight away.
    sdk_ = SdkState::Initialised;
    log_.Info("simulated network initialised with key {}", ServiceSettings::Masked(sdkKey_));
    Record({.gameTime = world_.GetTime().GameTime(), .format = "SDK", .adUnitId = {}, .name = "initialised"});
    // These subscribers hold a bare function instead of a set of handlers, so identity picks the
    // function itself.
    initialisedSubscribers_.Notify(std::identity{}, MediationConfiguration{settings_.countryCode});
  });
}

void SimulatedMediation::ShowMediationDebugger() {
  // A screen that is already open is kept, not doubled.
  if (debugger_) return;
  debugger_ = MediationDebugger::Show(world_);
  // Filled at once, so the screen does not stand empty until the next step.
  debugger_->SetReport(DebuggerReport());
}

// ---------------------------------------------------------------------------
// Full-screen ads

void SimulatedMediation::SubscribeInterstitial(Handle<Component> owner, InterstitialEvents handlers) {
  interstitialSubscribers_.Add(owner, std::move(handlers));
}

void SimulatedMediation::SubscribeRewarded(Handle<Component> owner, RewardedEvents handlers) {
  rewardedSubscribers_.Add(owner, std::move(handlers));
}

// Each format has its own units; the same id used in both means two separate units.
SimulatedMediation::Units& SimulatedMediation::UnitsOf(AdFormat format) noexcept {
  return format == AdFormat::Interstitial ? interstitials_ : rewardedAds_;
}

const SimulatedMediation::Units& SimulatedMediation::UnitsOf(AdFormat format) const noexcept {
  return format == AdFormat::Interstitial ? interstitials_ : rewardedAds_;
}

void SimulatedMediation::Load(AdFormat format, std::string_view adUnitId) {
  // Copied because the queued answers outlive the caller's text.
  std::string id(adUnitId);
  if (sdk_ != SdkState::Initialised) {
    log_.Warn("{} load for unit {} before initialisation completed; it fails with {}", NameOf(format),
              ServiceSettings::Masked(id), MediationError::kNotInitialised);
    // Even a failure known now goes through the queue, so the caller never gets its answer inside
    // the call.
    After(0.0, [this, format, id] { AnswerLoad(format, id, MediationError::kNotInitialised); });
    return;
  }
  AdUnit& unit = UnitsOf(format)[id];
  // A repeated load joins the one under way; the two calls get one answer.
  if (unit.state == UnitState::Loading) return;
  // An ad already held is announced again without latency and without using a draw.
  if (unit.state == UnitState::Ready) {
    After(0.0, [this, format, id] { AnswerLoad(format, id, 0); });
    return;
  }
  // A unit whose ad is on the screen can get here too. Leaving Showing is what tells EndShow to
  // keep the new load.
  unit.state = UnitState::Loading;
  // Drawn at the call, in call order, so a replay draws the same.
  const bool filled = Happens(settings_.fillRate);
  const std::vector<int>& codes = settings_.failureCodes;
  // The code is drawn even when the load fills, so the number of draws does not depend on the
  // outcome. An empty list has nothing to draw from and falls back to no fill.
  const int failure = codes.empty() ? MediationError::kNoFill : codes[random_.Range(0, static_cast<int>(codes.size()))];
  // An unreachable network fails every load, after the draws, so going
  // offline and back does not shift what later loads draw.
  const int code = !DeviceServices::Of(world_).NetworkReachable() ? MediationError::kNetwork : filled ? 0 : failure;
  // The outcome is settled by now; losing or regaining the network during the latency does not
  // change it.
  After(settings_.loadLatency, [this, format, id, code] { AnswerLoad(format, id, code); });
}

void SimulatedMediation::AnswerLoad(AdFormat format, const std::string& adUnitId, int errorCode) {
  AdUnit& unit = UnitsOf(format)[adUnitId];
  // Kept for the diagnostic screen, which prints it beside a failed unit.
  unit.lastError = errorCode;
  if (errorCode == 0) {
    // Set before the announcement, so a handler that shows the ad at once finds it ready.
    unit.state = UnitState::Ready;
    Announce(format, "loaded", 0, &InterstitialEvents::loaded, &RewardedEvents::loaded, adUnitId);
  } else {
    // No longer Loading by the time handlers run, so one of them can start another load instead of
    // being ignored.
    unit.state = UnitState::LoadFailed;
    Announce(format, "load failed", errorCode, &InterstitialEvents::loadFailed, &RewardedEvents::loadFailed, adUnitId,
             errorCode);
  }
}

bool SimulatedMediation::IsReady(AdFormat format, std::string_view adUnitId) const {
  const Units& units = UnitsOf(format);
  // Looks the unit up without creating it, so asking about an unknown id adds nothing to the list.
  const auto found = units.find(adUnitId);
  return found != units.end() && found->second.state == UnitState::Ready;
}

void SimulatedMediation::Show(AdFormat format, std::string_view adUnitId) {
  std::string id(adUnitId);
  // Checked before readiness and before any draw, so a show refused here leaves a loaded ad
  // unused. The limit of one ad covers both formats together.
  if (shown_) {
    FailToDisplay(format, id, MediationError::kAdAlreadyShowing);
    return;
  }
  if (!IsReady(format, id)) {
    log_.Warn("{} unit {} shown while it holds no loaded ad; failed to display", NameOf(format),
              ServiceSettings::Masked(id));
    FailToDisplay(format, id, MediationError::kNotReady);
    return;
  }
  AdUnit& unit = UnitsOf(format)[id];
  if (Happens(settings_.displayFailureRate)) {
    // The ad is spent although nobody saw it; the unit needs a new load before the next show.
    unit.state = UnitState::NotLoaded;
    FailToDisplay(format, id, MediationError::kDisplayFailed);
    return;
  }
  unit.state = UnitState::Showing;
  // Matched by the release in EndShow. While the clock stands still, delayed answers wait, but
  // events queued with no delay are due at the held time and still go out.
  world_.GetTime().HoldGameClock();
  shown_ = ShownAd{format, id, AdOverlay::Show(world_, format, settings_.countdownSeconds)};
  // Interstitial subscribers have no handler for this event, so it is neither sent nor recorded
  // for them.
  if (format == AdFormat::Rewarded) {
    After(0.0, [this, id] {
      RecordOf(AdFormat::Rewarded, id, "displayed", 0);
      rewardedSubscribers_.Notify(&RewardedEvents::displayed, id);
    });
  }
}

void SimulatedMediation::FailToDisplay(AdFormat format, const std::string& adUnitId, int errorCode) {
  After(0.0, [this, format, adUnitId, errorCode] {
    Announce(format, "failed to display", errorCode, &InterstitialEvents::failedToDisplay,
             &RewardedEvents::failedToDisplay, adUnitId, errorCode);
  });
}

// Needs a shown ad, as the optional is read without a test. The slot is emptied before any event
// goes out, so a handler told that the ad is hidden can show another.
void SimulatedMediation::EndShow() {
  const ShownAd ad = *std::exchange(shown_, std::nullopt);
  world_.GetTime().ReleaseGameClock();
  AdUnit& unit = UnitsOf(ad.format)[ad.adUnitId];
  // A load asked for while the ad was up goes on.
  if (unit.state == UnitState::Showing) unit.state = UnitState::NotLoaded;
  const AdOverlay* overlay = ad.overlay.Get();
  // Read before the overlay is destroyed. An overlay that vanished by other means pays nothing.
  const bool rewarded = ad.format == AdFormat::Rewarded && overlay != nullptr && overlay->WatchedToEnd();
  if (overlay != nullptr) world_.Destroy(overlay->GetGameObject());
  // Carries copies of the ad and the verdict, because neither the slot nor the overlay can be
  // relied on at delivery.
  After(0.0, [this, ad, rewarded] {
    // The reward goes out before the hidden event, within the same delivery.
    if (rewarded) {
      RecordOf(AdFormat::Rewarded, ad.adUnitId, "reward", 0);
      rewardedSubscribers_.Notify(&RewardedEvents::receivedReward, ad.adUnitId,
                                  AdReward{settings_.rewardLabel, settings_.rewardAmount});
    }
    Announce(ad.format, "hidden", 0, &InterstitialEvents::hidden, &RewardedEvents::hidden, ad.adUnitId);
  });
}

// Sends one event to the subscribers of the right format. The two member pointers must name
// handlers of the same type; further arguments follow the unit id, as the error code does for
// failures.
template <class Handler, class... Args>
void SimulatedMediation::Announce(AdFormat format, const char* name, int errorCode,
                                  Handler InterstitialEvents::*interstitial, Handler RewardedEvents::*rewarded,
                                  const std::string& adUnitId, const Args&... args) {
  // Recorded first, so a handler that looks at the recent events finds the one it is being told
  // of.
  RecordOf(format, adUnitId, name, errorCode);
  if (format == AdFormat::Interstitial) {
    interstitialSubscribers_.Notify(interstitial, adUnitId, args...);
  } else {
    rewardedSubscribers_.Notify(rewarded, adUnitId, args...);
  }
}

void SimulatedMediation::RecordOf(AdFormat format, const std::string& adUnitId, const char* name, int errorCode) {
  Record({.gameTime = world_.GetTime().GameTime(),
          .format = std::string(NameOf(format)),
          .adUnitId = ServiceSettings::Masked(adUnitId),
          .name = name,
          .errorCode = errorCode});
}

bool SimulatedMediation::Happens(float chance) noexcept {
  // Always one draw, whatever the chance, so changing a rate never shifts the
  // draws that follow.
  const float draw = random_.Value();
  // A chance of 1 holds whatever the draw. With 0.25, a draw of 0.2 succeeds and a draw of 0.25
  // does not.
  return chance >= 1.0f || draw < chance;
}

// ---------------------------------------------------------------------------
// Banners

void SimulatedMediation::CreateBanner(std::string_view bannerId, BannerPosition /*position*/) {
  if (banners_.contains(bannerId)) {
    log_.Warn("banner {} already exists; not made again", ServiceSettings::Masked(bannerId));
    return;
  }
  // Only a handle is stored, so the entry stays even if the banner's object is destroyed.
  banners_.emplace(std::string(bannerId), MakeBannerStrip(world_));
}

void SimulatedMediation::ShowBanner(std::string_view bannerId) {
  const auto found = banners_.find(bannerId);
  if (found == banners_.end()) {
    log_.Warn("ShowBanner: no banner {} was created; create it first", ServiceSettings::Masked(bannerId));
    return;
  }
  // An empty handle means the object is gone; the call then does nothing.
  if (GameObject* banner = found->second.Get()) banner->SetActive(true);
}

void SimulatedMediation::HideBanner(std::string_view bannerId) {
  const auto found = banners_.find(bannerId);
  if (found == banners_.end()) {
    log_.Warn("HideBanner: no banner {} was created", ServiceSettings::Masked(bannerId));
    return;
  }
  if (GameObject* banner = found->second.Get()) banner->SetActive(false);
}

// ---------------------------------------------------------------------------
// The step

void SimulatedMediation::After(double gameSeconds, std::function<void()> deliver) {
  // Stored as an absolute game time: a latency of 1 asked for at 10 is due at 11.
  pending_.push_back({world_.GetTime().GameTime() + gameSeconds, std::move(deliver)});
}

// The order matters: closing an ad comes before delivery so that its events go out in this step,
// and the report comes last so that it shows the states the handlers left.
void SimulatedMediation::Step(World& /*world*/) {
  if (shown_) {
    AdOverlay* overlay = shown_->overlay.Get();
    if (overlay != nullptr && shown_->format == AdFormat::Rewarded) {
      for (int clicks = overlay->TakeClicks(); clicks > 0; --clicks) {
        // The id is copied now because EndShow may empty shown_ before the event is delivered.
        // Clicks are queued ahead of the closing events and so are heard first.
        After(0.0, [this, id = shown_->adUnitId] {
          RecordOf(AdFormat::Rewarded, id, "clicked", 0);
          rewardedSubscribers_.Notify(&RewardedEvents::clicked, id);
        });
      }
    }
    // A vanished overlay counts as closed; otherwise the clock would stay held and later shows
    // would be turned away.
    if (overlay == nullptr || overlay->Closed()) EndShow();
  }
  DeliverDueEvents();
  if (debugger_) debugger_->SetReport(DebuggerReport());
}

void SimulatedMediation::DeliverDueEvents() {
  const double now = world_.GetTime().GameTime();
  std::vector<PendingEvent> due;
  // Due events are moved out before any handler runs, since handlers may add to the queue while it
  // would be walked. With the tolerance, an event due at 1.0 goes out at 0.9999995. Events due at
  // the same time keep the order in which they were queued.
  std::erase_if(pending_, [&](PendingEvent& event) {
    if (event.due > now + kDueTolerance) return false;
    due.push_back(std::move(event));
    return true;
  });
  // Events made by these handlers wait for the next step.
  std::stable_sort(due.begin(), due.end(), [](const PendingEvent& a, const PendingEvent& b) { return a.due < b.due; });
  for (const PendingEvent& event : due) event.deliver();
}

std::string SimulatedMediation::DebuggerReport() const {
  // Both tables are indexed by the state's number, so their texts must stay in the order of the
  // enumerators.
  constexpr const char* kSdkStates[] = {"not started", "initialising", "initialised"};
  constexpr const char* kUnitStates[] = {"not loaded", "loading", "ready", "load failed", "showing"};
  std::string report = std::string("SDK: ") + kSdkStates[static_cast<int>(sdk_)] + "\nSDK key: " + ServiceSettings::Masked(sdkKey_) +
                       "\n";
  for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    for (const auto& [id, unit] : UnitsOf(format)) {
      report += std::string(NameOf(format)) + " " + ServiceSettings::Masked(id) + ": " + kUnitStates[static_cast<int>(unit.state)];
      if (unit.state == UnitState::LoadFailed) report += " (" + std::to_string(unit.lastError) + ")";
      report += "\n";
    }
  }
  for (const auto& [id, banner] : banners_) {
    // A banner whose object is gone is listed as hidden.
    report += "Banner " + ServiceSettings::Masked(id) + ": " + (banner && banner->ActiveSelf() ? "shown" : "hidden") + "\n";
  }
  return report;
}

}  // namespace platform
