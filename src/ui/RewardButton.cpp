/*
 * Pays a reward by running a list of actions in order through the world. A click comes in at
 * ShowRewarded(), which passes straight on to Reward().
 */
#include "ui/RewardButton.h"

#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"

void RewardButton::ShowRewarded() { Reward(); }

void RewardButton::Reward() {
  platform::World& world = GetWorld();
  // An action may hide or rebuild this button; work from a copy.
  const std::vector<platform::ClickBinding> actions = rewardActions;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    platform::Component* target = actions[i].TargetComponent();
    if (target == nullptr) {
      platform::ModuleLog(world.GetLog(), "ui").Error("'{}': RewardButton rewardActions/{}: no {} to call {} on",
                                                      GetTransform().Path(), i, actions[i].component,
                                                      actions[i].operation);
      // One missing target costs only its own action: with the second of three unresolved, index 1
      // is logged and the third still runs.
      continue;
    }
    world.Call(*target, actions[i].operation, actions[i].argument);
  }
}
