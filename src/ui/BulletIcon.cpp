/*
 * Turns a bullet icon into a spent one by hiding its round and dimming the canvas group found on
 * creation.
 */
#include "ui/BulletIcon.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"
#include "platform/ui/CanvasGroup.h"

void BulletIcon::OnCreated() {
  group_ = GetComponent<platform::CanvasGroup>();
  if (!group_) {
    platform::ModuleLog(GetWorld().GetLog(), "ui")
        .Error("{}: the BulletIcon has no CanvasGroup to dim with; a spent bullet only loses its round",
               GetTransform().Path());
  }
}

void BulletIcon::Spend() {
  // Set whether or not the round and the group exist, so Spent() does not depend on what could be
  // drawn.
  spent_ = true;
  if (round) round->SetActive(false);
  if (group_) group_->SetAlpha(spentAlpha);
}
