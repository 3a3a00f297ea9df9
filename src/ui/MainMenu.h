#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"

// The menus' shared state: the two menu colours every button painter uses,
// passed on to later scenes, and the coin balance the game keeps in memory
// during a level.
class MainMenu final : public platform::Component {
 public:
  // The coin balance in memory; the store's "money" is saved only at a
  // purchase and at a won level.
  static inline int money = 0;
  platform::Color menuColor1;
  platform::Color menuColor2;
  // Painted in the first and the second colour when the menu is made.
  std::vector<platform::Handle<platform::Image>> images1;
  std::vector<platform::Handle<platform::Image>> images2;
  // The menu colours for scenes made later; all channels 0 until a menu is made.
  static inline platform::Color color1{0.0f, 0.0f, 0.0f, 0.0f};
  static inline platform::Color color2{0.0f, 0.0f, 0.0f, 0.0f};

  static void ResetStatics();

  static void Describe(platform::TypeBuilder<MainMenu>& type) {
    type.Name("MainMenu")
        .Field("menuColor1", &MainMenu::menuColor1)
        .Field("menuColor2", &MainMenu::menuColor2)
        .Field("images1", &MainMenu::images1)
        .Field("images2", &MainMenu::images2);
  }

 protected:
  void OnCreated() override;
};
