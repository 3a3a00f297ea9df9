/*
 * Writes why a level was lost into the Text on its own object, which it looks up on each call.
 */
#include "ui/LoseReason.h"

#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

void LoseReason::Show(Cause cause) {
  auto* label = GetComponent<platform::Text>();
  if (label == nullptr) {
    platform::ModuleLog(GetWorld().GetLog(), "ui")
        .Error("{}: the LoseReason has no Text to say why the level was lost", GetTransform().Path());
    return;
  }
  // Any cause other than CivilianHit shows the out-of-bullets text.
  label->text = cause == Cause::CivilianHit ? civilianHit : outOfBullets;
}
