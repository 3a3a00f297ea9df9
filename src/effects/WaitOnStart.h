#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"

// Holds a button off for its first second on screen, so that the press that
// brought the screen up cannot also press it.
class WaitOnStart final : public platform::Component {
 public:
  static void Describe(platform::TypeBuilder<WaitOnStart>& type) { type.Name("WaitOnStart"); }

 protected:
  void OnFirstFrame() override;

 private:
  platform::Routine DoWait();

  platform::Handle<platform::Button> button;
};
