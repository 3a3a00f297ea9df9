#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class AnimationClip;

// A state machine file, parsed: assets/controllers/NAME.json.
//
//   {"defaultState": "Idle",
//    "states": [
//      {"name": "Idle", "clip": "character_idle", "loop": true},
//      {"name": "Look", "clip": "character_look", "speed": 1.5},
//      {"name": "Die",  "clip": "character_die"}],
//    "transitions": [
//      {"from": "Idle", "trigger": "Look", "to": "Look"},
//      {"from": "Look", "atEnd": true,     "to": "Idle"},
//      {"from": "*",    "trigger": "Die",  "to": "Die"}]}
//
// A state plays a clip (clips/NAME.json) at a speed (default 1, 0 or more),
// looping or, by default, once and then holding its last pose. The machine
// starts in "defaultState", or the first state when that is left out; it has
// one layer.
//
// A transition leaves its state ("from"; "*" is any state) when its trigger
// is set, consuming the trigger, or with "atEnd" when the state's clip has
// played to its end (never, for a looping state). Transitions are tried in
// file order; at most one is taken per frame. A transition from any state is
// not taken while the machine is already in its target state, so a trigger
// that the game sets every frame does not restart the state each frame.
class AnimationController {
 public:
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    bool loop = false;
    float speed = 1.0f;
  };
  struct Transition {
    std::optional<std::size_t> from;  // empty: any state
    std::size_t to = 0;
    std::string trigger;  // empty: at the end of the clip
  };
  // The clip of that name; throws LoadError when it cannot be had.
  using ClipSource = std::function<std::shared_ptr<const AnimationClip>(std::string_view name)>;

  // Throws LoadError naming `file` and the JSON pointer of the fault; a clip
  // that cannot be loaded is a fault at the state that names it.
  [[nodiscard]] static AnimationController Parse(const nlohmann::json& document, const std::string& file,
                                                 const ClipSource& clips);

  [[nodiscard]] const std::vector<State>& States() const noexcept { return states_; }
  [[nodiscard]] const std::vector<Transition>& Transitions() const noexcept { return transitions_; }
  [[nodiscard]] std::size_t DefaultState() const noexcept { return defaultState_; }

 private:
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::size_t defaultState_ = 0;
};

}  // namespace platform
