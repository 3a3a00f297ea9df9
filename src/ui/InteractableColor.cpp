/*
 * Polls the button found on creation and repaints the image every frame, so a change of its
 * interactable flag shows without any notification.
 */
#include "ui/InteractableColor.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void InteractableColor::OnCreated() {
  button = GetGameObject().GetComponentInParent<platform::Button>(true);
  if (!button) {
    platform::ModuleLog(GetWorld().GetLog(), "ui")
        .Error("{}: the InteractableColor has no Button on its object or above it to follow; it paints nothing",
               GetTransform().Path());
  }
}

void InteractableColor::OnFrame() {
  // A missing image is passed over silently; only a missing button was logged.
  if (!button || !image) return;
  image->SetColor(button->interactable ? interactColor : nonInteractColor);
}
