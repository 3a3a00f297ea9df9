#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "platform/sdk/AdFormat.h"

namespace platform {

class Button;
class Text;
class World;

// A simulated full-screen ad: a canvas above everything else (the game's fade
// included) that takes every press, reading "Test ad", its format, a countdown
// of whole real seconds, and a close button. The simulated network makes it
// when an ad shows and removes it once it has been closed.
//
// An interstitial's close button can be pressed once the countdown reaches 0.
// A rewarded ad can be closed at any time, but it counts as watched (and pays
// its reward) only when closed after the countdown. Pressing anywhere else on
// the ad is a click on it (Visit).
//
// The component only records what the player did; the network reads that at
// its step (Closed, WatchedToEnd, TakeClicks) and sends the events.
class AdOverlay final : public Component {
 public:
  // Sorting order of its canvas: above the game's interface and its fade (9999).
  static constexpr int kSortingOrder = 30000;

  // Builds the overlay's canvas, counting `countdownSeconds` of real time from now.
  static AdOverlay& Show(World& world, AdFormat format, float countdownSeconds);

  void Close();
  void Visit();

  [[nodiscard]] bool Closed() const noexcept { return closed_; }
  [[nodiscard]] bool WatchedToEnd() const noexcept { return watchedToEnd_; }
  // Whole seconds the countdown still shows.
  [[nodiscard]] int SecondsLeft() const noexcept;
  // The clicks on the ad since the last call.
  [[nodiscard]] int TakeClicks() noexcept;

  static void Describe(TypeBuilder<AdOverlay>& type) {
    type.Name("AdOverlay").Operation("Close", &AdOverlay::Close).Operation("Visit", &AdOverlay::Visit);
  }

 protected:
  void OnFrame() override;

 private:
  [[nodiscard]] bool CountdownOver() const noexcept { return SecondsLeft() == 0; }
  void ShowCountdown();

  AdFormat format_ = AdFormat::Interstitial;
  double endsAt_ = 0.0;  // real time
  Handle<Text> countdown_;
  Handle<Button> closeButton_;
  int clicks_ = 0;
  bool closed_ = false;
  bool watchedToEnd_ = false;
};

}  // namespace platform
