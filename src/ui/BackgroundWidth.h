#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class RectTransform;
}

// Sizes its element across by the screen's shape every frame: the size's x
// becomes the screen's width over its height times `startPosMultiplayer`, and
// follows the window when it is resized.
//
// The canvas grows in whichever direction the screen does (see Canvas), so
// the menus stretch a panel across the screen and give it a negative value:
// its margins then grow with the screen's width, and the panel keeps about
// the same share of it on a 3:4 tablet as on a 9:16 phone without ever
// getting narrower than there on a taller one. -568.889 leaves a 9:16 screen's
// 1080 units 760 wide.
class BackgroundWidth final : public platform::Component {
 public:
  // Canvas units of width (or, on stretched anchors, of width beyond them)
  // per unit of width-to-height ratio (default 430: about 242 on a 9:16 screen).
  float startPosMultiplayer = 430.0f;

  static void Describe(platform::TypeBuilder<BackgroundWidth>& type) {
    type.Name("BackgroundWidth")
        .Field("startPosMultiplayer", &BackgroundWidth::startPosMultiplayer)
        .Unit("canvas units per unit of width over height");
  }

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  platform::Handle<platform::RectTransform> pos;
};
