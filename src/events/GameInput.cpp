/*
 * Turns the polled pointer state into three static notifications. Enabling finds the image and
 * joins the switch channel; each frame then raises at most one notification. The lists are static,
 * so every relay raises the same ones.
 */
#include "events/GameInput.h"

#include "events/GlobalEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace Tarnwick::Scripts::Utils {

namespace {
// Joining and leaving must use the same name, since a handler is found by its owner and operation.
constexpr const char* kSwitchHandler = "OnGameInputEnable";
}

void GameInput::OnEnabled() {
  _image = GetGameObject().GetComponent<platform::Image>();
  Events::GlobalEvents<::OnGameInputEnable>::Happened.Add(*this, kSwitchHandler, &GameInput::OnGameInputEnable);
}

// The switch handler leaves with the relay, so enabling it again does not
// join twice, and no switch reaches a relay that has gone.
void GameInput::OnDisabled() {
  Events::GlobalEvents<::OnGameInputEnable>::Happened.Remove(platform::Handle<platform::Component>(this),
                                                             kSwitchHandler);
  // A press still held at this point is forgotten, so its release is not relayed after enabling
  // again.
  pressedOnImage_ = false;
}

void GameInput::OnGameInputEnable(::OnGameInputEnable event) {
  if (_image) _image->catchesPointer = event.Flag;
}

void GameInput::OnFrame() {
  if (!_image || !_image->catchesPointer) return;
  platform::World& world = GetWorld();
  const platform::Input& input = world.GetInput();
  const bool onImage =
      platform::EventSystem::Of(world).HitTest(input.PointerPosition()).element == &_image->GetGameObject();
  if (input.PointerDown()) {
    pressedOnImage_ = onImage;
    if (onImage) PointerDown();
  } else if (input.PointerUp()) {
    // Where the press began decides: down on the image and up elsewhere raises, down elsewhere and
    // up on the image does not.
    if (pressedOnImage_) PointerUp();
    pressedOnImage_ = false;
  } else if (input.PointerHeld() && onImage && input.PointerDelta() != glm::vec2(0.0f)) {
    PointerMove();
  }
}

void GameInput::PointerDown() { OnPointerDown.Raise(); }
void GameInput::PointerUp() { OnPointerUp.Raise(); }
void GameInput::PointerMove() { OnPointerMove.Raise(); }

void GameInput::ResetStatics() {
  OnPointerDown = Events::CallbackList<>::WithDoNothingHandler();
  OnPointerUp = Events::CallbackList<>::WithDoNothingHandler();
  OnPointerMove = Events::CallbackList<>::WithDoNothingHandler();
}

}  // namespace Tarnwick::Scripts::Utils
