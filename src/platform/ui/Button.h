#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/ClickBinding.h"

namespace platform {

// A pressable element. Its rect transform's area catches the pointer, even
// while the button cannot be clicked, so what lies beneath never takes a press
// aimed at it. A press and a release over the same clickable button click it
// (see EventSystem); a click calls its bindings in order.
class Button final : public Component {
 public:
  bool interactable = true;
  std::vector<ClickBinding> onClick;
  // The sound a click plays (a file of sounds/, by name); empty for none. Default "click".
  std::string clickSound = "click";

  // Interactable, enabled on an active object, and no enclosing canvas group
  // forbids interaction.
  [[nodiscard]] bool IsClickable() const noexcept;
  // Calls every binding through World::Call; one whose target or component is
  // gone, or whose operation does not fit, is logged and skipped.
  void Click();
  // Whether a click calls that operation of that component type, directly or
  // through the bindings of relays it calls (see ClickRelay).
  [[nodiscard]] bool ClickLeadsTo(std::string_view componentType, std::string_view operation) const;

  static void Describe(TypeBuilder<Button>& type) {
    type.Name("Button").Field("interactable", &Button::interactable).Field("onClick", &Button::onClick)
        .AssetField("clickSound", &Button::clickSound, "sounds");
  }
};

}  // namespace platform
