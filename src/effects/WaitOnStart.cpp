/*
 * Switches the button off on enabling, then leaves a timed routine to switch it back on.
 */
#include "effects/WaitOnStart.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"

namespace {
// Seconds of game time the button stays off.
constexpr float kHoldSeconds = 1.0f;
}  // namespace

void WaitOnStart::OnEnabled() {
  button = GetComponent<platform::Button>();
  if (!button) {
    GetWorld().GetLog().Error("{}: WaitOnStart needs a Button on its own object; nothing is held off",
                              GetTransform().Path());
    return;
  }
  button->interactable = false;
  StartRoutine(DoWait());
}

platform::Routine WaitOnStart::DoWait() {
  co_await platform::Wait(kHoldSeconds);
  // The button may have been destroyed during the wait, so the handle is tested again before use.
  if (button) button->interactable = true;
}
