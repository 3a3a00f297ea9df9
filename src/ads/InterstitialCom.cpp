/*
 * Holds the button's action back until the ad facade calls InterstitialClosed, or runs it directly
 * when `on` is clear.
 */
#include "ads/InterstitialCom.h"

#include "ads/ActionList.h"
#include "ads/MyAds.h"

using Tarnwick::Scripts::MyAds::MyAds;

void InterstitialCom::OnCreated() { button = GetComponent<platform::Button>(); }

void InterstitialCom::ShowInterstitialCom() {
  if (!on) {
    InterstitialClosed();
    return;
  }
  // Goes before the request, since a refused request runs the action inside this very call.
  if (platform::Button* pressed = button.Get()) pressed->interactable = false;
  MyAds::InterstitialShow(
      GetWorld(),
      [self = platform::Handle<InterstitialCom>(this)] {
        if (InterstitialCom* com = self.Get()) com->InterstitialClosed();
      },
      "default");
}

void InterstitialCom::InterstitialClosed() { ActionList::Run(*this, "myEvent", myEvent); }
