#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"

// Holds a button off for its first second on screen, so that the press that
// brought the screen up cannot also press it. It takes hold the moment the
// button is shown, each time it is shown: waiting for the button's first
// frame would leave it open to a press for the frame it is shown in.
class WaitOnStart final : public platform::Component {
 public:
  static void Describe(platform::TypeBuilder<WaitOnStart>& type) { type.Name("WaitOnStart"); }

 protected:
  void OnEnabled() override;

 private:
  platform::Routine DoWait();

  platform::Handle<platform::Button> button;
};
