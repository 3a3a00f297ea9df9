#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "app/ScriptActionHandler.h"

namespace platform {
class RectTransform;
class World;
}  // namespace platform

namespace app {

// Carries out {"click": SELECTOR} like a finger: presses at the centre of the
// element's rectangle on the screen in one frame and lifts there in the next,
// so the click goes through the interface's event system as a touch would.
// The click is done only in the frame after the release, so that whatever the
// script does next does not share the release's frame (a frame's input has one
// pointer position).
// The selector is an object path (World::Find), or "Component.Operation" for
// the first active, clickable button whose click leads to that operation
// (Button::ClickLeadsTo), such as "Level.NextLevel".
class ScriptClick final : public ScriptActionHandler {
 public:
  explicit ScriptClick(platform::World& world) noexcept : world_(world) {}

  ActionProgress Step(const ScriptEvent& event, platform::Input& input, double realTime) override;

  // The first active, clickable button whose click leads to the operation; null when there is none.
  [[nodiscard]] static const platform::RectTransform* ButtonLeadingTo(const platform::World& world,
                                                                      std::string_view componentType,
                                                                      std::string_view operation);

 private:
  // The element the selector names; null, with a log line, when there is none.
  [[nodiscard]] const platform::RectTransform* Find(const ScriptEvent& event) const;

  enum class Stage { Idle, Pressed, Lifted };

  platform::World& world_;
  Stage stage_ = Stage::Idle;
  glm::vec2 pressedAt_{0.0f};
};

}  // namespace app
