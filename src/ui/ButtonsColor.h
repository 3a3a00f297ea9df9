#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"

// Paints a menu's buttons in the menu colours when it is made: `images1` in
// the first, `images2` in the second. Before any main menu has been made in
// this run both colours are still all 0, so what it paints is invisible.
class ButtonsColor final : public platform::Component {
 public:
  // Missing entries are skipped.
  std::vector<platform::Handle<platform::Image>> images1;
  std::vector<platform::Handle<platform::Image>> images2;

  static void Describe(platform::TypeBuilder<ButtonsColor>& type) {
    type.Name("ButtonsColor").Field("images1", &ButtonsColor::images1).Field("images2", &ButtonsColor::images2);
  }

 protected:
  void OnCreated() override;
};
