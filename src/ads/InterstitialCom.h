#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClickBinding.h"
#include "platform/ui/ClickRelay.h"

// A button that may put an interstitial in front of its action: its click
// asks the ad facade for one, and the action runs once the request is over,
// with or without an ad (the facade's pacing decides). The button stays dead
// after the click, since the action usually leaves the screen.
class InterstitialCom final : public platform::Component, public platform::ClickRelay {
 public:
  // When clear, the click runs the action at once and asks for no ad. Default true.
  bool on = true;
  // The button's real action, run when the ad flow lets it go on.
  std::vector<platform::ClickBinding> myEvent;

  // Bound to the button's click.
  void ShowInterstitialCom();
  // The continuation handed to the facade.
  void InterstitialClosed();

  [[nodiscard]] const std::vector<platform::ClickBinding>& RelayedBindings() const noexcept override {
    return myEvent;
  }

  static void Describe(platform::TypeBuilder<InterstitialCom>& type) {
    type.Name("InterstitialCom")
        .Field("on", &InterstitialCom::on)
        .Field("myEvent", &InterstitialCom::myEvent)
        .Operation("ShowInterstitialCom", &InterstitialCom::ShowInterstitialCom)
        .Operation("InterstitialClosed", &InterstitialCom::InterstitialClosed);
  }

 protected:
  void OnCreated() override;

 private:
  platform::Handle<platform::Button> button;
};
