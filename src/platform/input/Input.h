#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"

namespace platform {

class InputSource;

// The one primary pointer (a finger, or the mouse) and the keys, as seen by the
// game during one frame. Positions are pixels of the actual screen, origin at
// the bottom-left corner, y growing upwards.
class Input {
 public:
  // Frame step 1: forget last frame's edges, then let the source report.
  void BeginFrame(InputSource* source, double realTime);

  // Reported by a source, in the order things happened.
  void Press(glm::vec2 position);
  void Move(glm::vec2 position);
  void Lift(glm::vec2 position);
  void KeyDown(Key key);

  // The pointer went down during this frame.
  [[nodiscard]] bool PointerDown() const noexcept { return pressed_; }
  // The pointer went up during this frame.
  [[nodiscard]] bool PointerUp() const noexcept { return lifted_; }
  // The pointer is down at the end of this frame's input.
  [[nodiscard]] bool PointerHeld() const noexcept { return held_; }
  [[nodiscard]] glm::vec2 PointerPosition() const noexcept { return position_; }
  // How far the pointer moved during this frame's input, in pixels.
  [[nodiscard]] glm::vec2 PointerDelta() const noexcept { return position_ - previousPosition_; }
  [[nodiscard]] bool KeyWentDown(Key key) const noexcept;

  // What was reported since this frame's input step began, in order: enough
  // to put another Input through the same frame (a recorded session). A move
  // that follows a move replaces it, since only where the pointer ended up
  // counts; a key already down this frame is not listed again.
  [[nodiscard]] const std::vector<InputEvent>& FrameEvents() const noexcept { return frameEvents_; }

  // Screen size in pixels; the headless screen is 1080x1920.
  void SetScreenSize(glm::vec2 size) noexcept { screenSize_ = size; }
  [[nodiscard]] glm::vec2 ScreenSize() const noexcept { return screenSize_; }

 private:
  bool pressed_ = false;
  bool lifted_ = false;
  bool held_ = false;
  glm::vec2 position_{0.0f};
  glm::vec2 previousPosition_{0.0f};
  glm::vec2 screenSize_{1080.0f, 1920.0f};
  std::vector<Key> keysDown_;
  std::vector<InputEvent> frameEvents_;
};

}  // namespace platform
