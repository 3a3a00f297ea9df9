/*
 * Keeps the button's pressable state in step with the facade's load and close calls, and runs the
 * action on a reward.
 */
#include "ads/RewardCom.h"

#include "ads/ActionList.h"
#include "ads/MyAds.h"

using Tarnwick::Scripts::MyAds::MyAds;

void RewardCom::OnCreated() { button = GetComponent<platform::Button>(); }

void RewardCom::OnEnabled() {
  // Must come before RewardedEnable, which calls RewardedLoaded at once if an ad is ready; the
  // other order would leave the button dead.
  if (on) SetInteractable(false);
  MyAds::RewardedEnable(this, "RewardedLoaded", [self = platform::Handle<RewardCom>(this)] {
    if (RewardCom* com = self.Get()) com->RewardedLoaded();
  });
}

void RewardCom::OnDisabled() { MyAds::RewardedDisable(this, "RewardedLoaded"); }

void RewardCom::RewardedLoaded() { SetInteractable(true); }

void RewardCom::ShowRewardCom(const std::string& placeName) {
  if (!on) {
    ActionList::Run(*this, "myEvent", myEvent);
    return;
  }
  // Disabled before the request: with no ad ready, RewardedClosed(false) may run inside
  // RewardedShow and enable it again.
  SetInteractable(false);
  MyAds::RewardedShow(
      GetWorld(),
      [self = platform::Handle<RewardCom>(this)](bool reward) {
        if (RewardCom* com = self.Get()) com->RewardedClosed(reward);
      },
      placeName);
}

void RewardCom::RewardedClosed(bool reward) {
  if (reward) {
    ActionList::Run(*this, "myEvent", myEvent);
    return;
  }
  SetInteractable(true);
}

void RewardCom::SetInteractable(bool interactable) {
  if (platform::Button* pressed = button.Get()) pressed->interactable = interactable;
}
