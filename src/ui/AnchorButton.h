#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class RectTransform;
}

// Places its element across by the screen's shape once, before its first
// frame: the anchored x becomes the screen's width over its height times
// `startPosMultiplayer`, so a button beside the middle keeps its share of a
// wider screen, and one pinned to an edge keeps a margin in step with the
// screen's width (the HUD's left-hand groups: 53.333 is 30 units on 9:16).
// A later change of the screen's shape does not move it.
class AnchorButton final : public platform::Component {
 public:
  // Canvas units of anchored x per unit of width-to-height ratio (default 430:
  // about 242 on a 9:16 screen).
  float startPosMultiplayer = 430.0f;

  static void Describe(platform::TypeBuilder<AnchorButton>& type) {
    type.Name("AnchorButton")
        .Field("startPosMultiplayer", &AnchorButton::startPosMultiplayer)
        .Unit("canvas units per unit of width over height");
  }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  platform::Handle<platform::RectTransform> pos;
};
