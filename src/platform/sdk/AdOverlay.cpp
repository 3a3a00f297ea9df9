/*
 * Puts up a simulated full-screen ad and keeps what the player does to it as plain state. Show
 * builds the canvas and binds its buttons to Close and Visit by component and operation name, then
 * OnFrame refreshes the countdown and the close button from real time. Closing only sets flags;
 * the canvas stays until other code removes it.
 */
#include "platform/sdk/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"
#include "platform/sdk/OverlayBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

constexpr Color kBackdropColor{0.08f, 0.08f, 0.1f, 1.0f};
// Real time is a sum of frame times; this keeps its rounding from adding a
// frame to a countdown that has in truth run out.
constexpr double kCountdownTolerance = 1e-6;

}  // namespace

AdOverlay& AdOverlay::Show(World& world, AdFormat format, float countdownSeconds) {
  OverlayBuilder build(world);
  GameObject& canvas = build.MakeCanvas("Test ad", kSortingOrder);
  auto& overlay = canvas.AddComponent<AdOverlay>();
  overlay.format_ = format;
  overlay.endsAt_ = world.GetTime().RealTime() + static_cast<double>(countdownSeconds);

  // The backdrop is itself a button, so a press beside Close counts as a visit.
  build.MakeBackdrop("Backdrop", canvas, kBackdropColor)
      .GetGameObject()
      .AddComponent<Button>()
      .onClick.push_back({canvas, "AdOverlay", "Visit", {}});
  build.MakeLabel("Title", canvas, "Test ad", 120.0f, {0.0f, 250.0f}, {900.0f, 200.0f});
  build.MakeLabel("Format", canvas, std::string(NameOf(format)), 64.0f, {0.0f, 80.0f}, {900.0f, 100.0f});
  overlay.countdown_ = build.MakeLabel("Countdown", canvas, "", 96.0f, {0.0f, -150.0f}, {400.0f, 150.0f});
  overlay.closeButton_ = build.MakeButton("Close", canvas, "Close", {1.0f, 1.0f}, {-40.0f, -40.0f},
                                          {240.0f, 120.0f}, {canvas, "AdOverlay", "Close", {}});
  // Filled in now, so an interstitial's close button is already locked before the first OnFrame.
  overlay.ShowCountdown();
  return overlay;
}

void AdOverlay::Close() {
  if (closed_) return;
  if (format_ == AdFormat::Interstitial && !CountdownOver()) {
    ModuleLog(GetWorld().GetLog(), "AdOverlay")
        .Warn("an interstitial closes once its countdown ends ({} s left); not closed", SecondsLeft());
    return;
  }
  closed_ = true;
  // Settled at the moment of closing: a rewarded ad closed early stays unwatched even after its
  // time runs out.
  watchedToEnd_ = CountdownOver();
}

void AdOverlay::Visit() { ++clicks_; }

int AdOverlay::SecondsLeft() const noexcept {
  const double left = endsAt_ - GetWorld().GetTime().RealTime();
  // Rounds up: 4.2 s left shows 5, while 0.0000004 s left already gives 0.
  return static_cast<int>(std::max(0.0, std::ceil(left - kCountdownTolerance)));
}

int AdOverlay::TakeClicks() noexcept { return std::exchange(clicks_, 0); }

void AdOverlay::OnFrame() { ShowCountdown(); }

void AdOverlay::ShowCountdown() {
  if (countdown_) countdown_->text = std::to_string(SecondsLeft());
  if (closeButton_) closeButton_->interactable = format_ == AdFormat::Rewarded || CountdownOver();
}

}  // namespace platform
