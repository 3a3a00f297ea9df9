/*
 * Runs the bindings set in the scene in list order, resolving each target when its turn comes.
 */
#include "ads/ActionList.h"

#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"

void ActionList::Run(const platform::Component& owner, std::string_view field,
                     const std::vector<platform::ClickBinding>& actions) {
  platform::World& world = owner.GetWorld();
  // An action may hide, rebuild or destroy the button; work from a copy.
  const std::vector<platform::ClickBinding> bindings = actions;
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    // Resolved at its turn, not up front, so a target that an earlier action removed is noticed
    // here.
    platform::Component* target = bindings[i].TargetComponent();
    if (target == nullptr) {
      platform::ModuleLog(world.GetLog(), "ads")
          .Error("'{}': {} {}/{}: no {} to call {} on", owner.GetTransform().Path(), owner.Type().Name(), field, i,
                 bindings[i].component, bindings[i].operation);
      // One missing target doesn't stop the rest: of three bindings with the second target gone,
      // the first and third still run.
      continue;
    }
    world.Call(*target, bindings[i].operation, bindings[i].argument);
  }
}
