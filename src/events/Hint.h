#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {
class GameObject;
}

namespace Tarnwick::Scripts::Utils {

// A hint that listens for the pointer's release on the game input relay
// while enabled. This game's hints need nothing from it: the release does
// nothing, and the three settings are kept for scenes made with the studio's
// other games.
class Hint final : public platform::Component {
 public:
  platform::Handle<platform::Text> text;
  platform::Handle<platform::Image> handImage;
  platform::Handle<platform::GameObject> targetPoint;

  void OnPointerUp() {}

  static void Describe(platform::TypeBuilder<Hint>& type) {
    type.Name("Hint")
        .Field("text", &Hint::text)
        .Field("handImage", &Hint::handImage)
        .Field("targetPoint", &Hint::targetPoint);
  }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace Tarnwick::Scripts::Utils
