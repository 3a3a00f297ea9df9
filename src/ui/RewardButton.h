#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/ClickBinding.h"
#include "platform/ui/ClickRelay.h"

// A button that pays a reward for watching an ad: its click calls
// ShowRewarded(), and the reward is its own action list. Until the ads are in,
// the reward is paid at once; the ad goes in front of Reward() without the
// scenes changing.
class RewardButton final : public platform::Component, public platform::ClickRelay {
 public:
  // The ad placement this button's reward is reported under.
  std::string placement;
  // Called, in order, when the reward is earned.
  std::vector<platform::ClickBinding> rewardActions;

  void ShowRewarded();
  // Runs the reward's actions.
  void Reward();

  [[nodiscard]] const std::vector<platform::ClickBinding>& RelayedBindings() const noexcept override {
    return rewardActions;
  }

  static void Describe(platform::TypeBuilder<RewardButton>& type) {
    type.Name("RewardButton")
        .Field("placement", &RewardButton::placement)
        .Field("rewardActions", &RewardButton::rewardActions)
        .Operation("ShowRewarded", &RewardButton::ShowRewarded)
        .Operation("Reward", &RewardButton::Reward);
  }
};
