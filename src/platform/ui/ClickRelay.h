#pragma once

#include <vector>

#include "platform/ui/ClickBinding.h"

namespace platform {

// A component that a button's click calls and that goes on to call bindings of
// its own (an ad button shows its ad, then runs its action list). Following
// relays tells which operations a button's click finally leads to
// (Button::ClickLeadsTo).
class ClickRelay {
 public:
  virtual ~ClickRelay() = default;
  [[nodiscard]] virtual const std::vector<ClickBinding>& RelayedBindings() const noexcept = 0;
};

}  // namespace platform
