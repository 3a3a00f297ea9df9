#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

class AnimationController;

// An animation state machine: plays the clips of a controller file
// (controllers/NAME.json, see AnimationController.h) on its object and the
// bones under it, moving between states on triggers.
//
// Switching it on starts it afresh: the controller is loaded (once per world),
// the machine enters its default state, triggers are cleared and playback mode
// ends. Switched off, it does not advance and keeps its pose.
//
// A trigger stays set until a transition takes it or it is reset; setting one
// that no transition of the current state uses is not an error, it waits.
class Animator final : public Component {
 public:
  // The controller file's name; default empty (nothing plays).
  std::string controller;

  static void Describe(TypeBuilder<Animator>& type) {
    type.Name("Animator")
        .AssetField("controller", &Animator::controller, "controllers")
        .Operation("SetTrigger", &Animator::SetTrigger)
        .Operation("ResetTrigger", &Animator::ResetTrigger)
        .Operation("StartPlayback", &Animator::StartPlayback)
        .Operation("StopPlayback", &Animator::StopPlayback);
  }

  // Names another controller; a switched-on machine starts afresh with it.
  void SetController(std::string name);

  void SetTrigger(const std::string& trigger);
  void ResetTrigger(const std::string& trigger);
  [[nodiscard]] bool IsTriggerSet(std::string_view trigger) const noexcept;

  // The current state of the machine's one layer (layer 0); empty without a
  // controller.
  [[nodiscard]] const std::string& CurrentStateName() const noexcept;
  [[nodiscard]] bool IsInState(std::string_view name) const noexcept { return CurrentStateName() == name; }
  // Seconds into the current pass of the current state's clip.
  [[nodiscard]] float StatePosition() const noexcept { return player_.Position(); }

  // In playback mode the machine stands still: neither its state nor its pose
  // moves, and triggers wait, until StopPlayback.
  void StartPlayback() noexcept { playback_ = true; }
  void StopPlayback() noexcept { playback_ = false; }
  [[nodiscard]] bool InPlayback() const noexcept { return playback_; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class AnimationSystem;

  void StartAfresh();
  void Advance(float delta);
  void TakeTransition();
  void Enter(std::size_t state);

  std::shared_ptr<const AnimationController> loaded_;
  std::size_t state_ = 0;
  std::vector<std::string> triggers_;
  ClipPlayer player_;
  bool playback_ = false;
};

}  // namespace platform
