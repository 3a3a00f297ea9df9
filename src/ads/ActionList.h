#pragma once

#include <string_view>
#include <vector>

#include "platform/ui/ClickBinding.h"

namespace platform {
class Component;
}

// The real action behind an ad button: the operations it calls once the ad
// flow lets it go on, set in the scene as a button's click is.
class ActionList {
 public:
  // Calls each binding of `owner`'s list `field` in order; one whose target is
  // gone is logged with the button's path and skipped.
  static void Run(const platform::Component& owner, std::string_view field,
                  const std::vector<platform::ClickBinding>& actions);
};
