#include "platform/input/Input.h"

#include <algorithm>

#include "platform/input/InputSource.h"

namespace platform {

void Input::BeginFrame(InputSource* source, double realTime) {
  pressed_ = false;
  lifted_ = false;
  keysDown_.clear();
  frameEvents_.clear();
  previousPosition_ = position_;
  if (source != nullptr) source->Poll(*this, realTime);
}

void Input::Press(glm::vec2 position) {
  // The jump from wherever the pointer was to where the finger lands is not a
  // drag: only movement after the press counts towards this frame's delta.
  position_ = position;
  previousPosition_ = position;
  pressed_ = true;
  held_ = true;
  frameEvents_.push_back({.kind = InputEvent::Kind::Press, .position = position});
}

void Input::Move(glm::vec2 position) {
  position_ = position;
  if (!frameEvents_.empty() && frameEvents_.back().kind == InputEvent::Kind::Move) {
    frameEvents_.back().position = position;
  } else {
    frameEvents_.push_back({.kind = InputEvent::Kind::Move, .position = position});
  }
}

void Input::Lift(glm::vec2 position) {
  position_ = position;
  lifted_ = true;
  held_ = false;
  frameEvents_.push_back({.kind = InputEvent::Kind::Lift, .position = position});
}

void Input::KeyDown(Key key) {
  if (KeyWentDown(key)) return;
  keysDown_.push_back(key);
  frameEvents_.push_back({.kind = InputEvent::Kind::Key, .key = key});
}

bool Input::KeyWentDown(Key key) const noexcept {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

}  // namespace platform
