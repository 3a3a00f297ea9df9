#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class RectTransform;
}

// Sizes its element across by the screen's shape every frame: the size's x
// becomes the screen's width over its height times `startPosMultiplayer`, so
// a background keeps its share of the screen's width, and follows the window
// when it is resized.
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
