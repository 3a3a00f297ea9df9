#pragma once

#include "events/CallbackList.h"
#include "events/EventCatalogue.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class Image;
}

namespace Tarnwick::Scripts::Utils {

// A relay from the pointer on an interface image to three static
// notifications that any code can join: the pointer went down on the image,
// was released after such a press, or moved over the image. The bus's
// OnGameInputEnable switches whether the image catches the pointer at all;
// while it does not, nothing is relayed.
//
// The image is the one on the relay's own object, and it must be the topmost
// element under the pointer to count. The level reads the finger itself, so
// nothing in play goes through here.
class GameInput final : public platform::Component {
 public:
  static inline auto OnPointerDown = Events::CallbackList<>::WithDoNothingHandler();
  static inline auto OnPointerUp = Events::CallbackList<>::WithDoNothingHandler();
  static inline auto OnPointerMove = Events::CallbackList<>::WithDoNothingHandler();

  void PointerDown();
  void PointerUp();
  void PointerMove();
  // The bus's switch: the image catches the pointer only while `event.Flag` is set.
  void OnGameInputEnable(::OnGameInputEnable event);

  static void ResetStatics();

  static void Describe(platform::TypeBuilder<GameInput>& type) {
    type.Name("GameInput")
        .Operation("PointerDown", &GameInput::PointerDown)
        .Operation("PointerUp", &GameInput::PointerUp)
        .Operation("PointerMove", &GameInput::PointerMove);
  }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  platform::Handle<platform::Image> _image;
  // The latest press went down on the image: its release is relayed wherever it happens.
  bool pressedOnImage_ = false;
};

}  // namespace Tarnwick::Scripts::Utils
