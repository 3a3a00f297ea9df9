/*
 * The constructor gathers clickable buttons with their elements as raw pointers, and LeadingTo
 * scans that list in order.
 */
#include "app/ClickableButtons.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace app {

ClickableButtons::ClickableButtons(const platform::World& world) {
  for (const platform::Button* button : world.FindAll<platform::Button>()) {
    if (!button->IsClickable()) continue;
    // A button without a RectTransform is left out, so a null from LeadingTo can only mean that no
    // button matched.
    if (const auto* element = button->GetComponent<platform::RectTransform>()) buttons_.emplace_back(button, element);
  }
}

const platform::RectTransform* ClickableButtons::LeadingTo(std::string_view componentType,
                                                           std::string_view operation) const {
  for (const auto& [button, element] : buttons_) {
    if (button->ClickLeadsTo(componentType, operation)) return element;
  }
  return nullptr;
}

}  // namespace app
