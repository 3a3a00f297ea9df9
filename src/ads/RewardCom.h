#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClickBinding.h"
#include "platform/ui/ClickRelay.h"

// A button that pays its action for a rewarded ad watched to the end. It can
// be pressed only while a rewarded ad is loaded, and not again until the ad
// closes; an ad closed early gives the button back without the reward.
class RewardCom final : public platform::Component, public platform::ClickRelay {
 public:
  // When clear, the click runs the action at once, with no ad. Default true.
  bool on = true;
  // The reward, run when the ad is closed after it was watched to the end.
  std::vector<platform::ClickBinding> myEvent;

  // Bound to the button's click, with the ad placement's name as argument.
  void ShowRewardCom(const std::string& placeName);
  // The facade's notice that a rewarded ad is loaded.
  void RewardedLoaded();
  // The continuation handed to the facade.
  void RewardedClosed(bool reward);

  [[nodiscard]] const std::vector<platform::ClickBinding>& RelayedBindings() const noexcept override {
    return myEvent;
  }

  static void Describe(platform::TypeBuilder<RewardCom>& type) {
    type.Name("RewardCom")
        .Field("on", &RewardCom::on)
        .Field("myEvent", &RewardCom::myEvent)
        .Operation("ShowRewardCom", &RewardCom::ShowRewardCom)
        .Operation("RewardedLoaded", &RewardCom::RewardedLoaded)
        .Operation("RewardedClosed", &RewardCom::RewardedClosed);
  }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void SetInteractable(bool interactable);

  platform::Handle<platform::Button> button;
};
