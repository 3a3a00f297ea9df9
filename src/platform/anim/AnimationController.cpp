/*
 * Turns a state machine's JSON document into states and transitions that refer to each other by
 * index. States are read first, because the default state and both ends of a transition are looked
 * up by name in the finished list. Clips are fetched through the caller's source along the way, so
 * a returned controller already holds the clip of each state. The first misfit throws, so a
 * half-read controller never reaches the caller.
 */
#include "platform/anim/AnimationController.h"

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationFileReader.h"
#include "platform/core/JsonExcerpt.h"
#include "platform/scene_io/JsonPointer.h"
#include "platform/core/LoadError.h"

namespace platform {
namespace {

constexpr std::string_view kAnyState = "*";

}  // namespace

AnimationController AnimationController::Parse(const nlohmann::json& document, const std::string& file,
                                               const ClipSource& clips) {
  const AnimationFileReader reader(file);
  reader.ExpectObject(document, "", {"defaultState", "states", "transitions"});
  AnimationController controller;

  const nlohmann::json& states = reader.List(document, "states", "");
  // A missing "states" key also ends up here, as List answers it with an empty array. The default
  // index 0 relies on there being a first state.
  if (states.empty()) reader.Fail("/states", "expected a list of at least one state");
  for (std::size_t i = 0; i < states.size(); ++i) {
    const std::string pointer = JsonPointer::Below("/states", i);
    const nlohmann::json& node = states[i];
    reader.ExpectObject(node, pointer, {"name", "clip", "loop", "speed"});
    State state;
    state.name = reader.Value<std::string>(reader.Required(node, "name", pointer), pointer + "/name");
    if (state.name == kAnyState) reader.Fail(pointer + "/name", "\"*\" stands for any state; expected another name");
    for (const State& earlier : controller.states_) {
      if (earlier.name == state.name) reader.Fail(pointer + "/name", "a second state named '" + state.name + "'");
    }
    const auto clipName = reader.Value<std::string>(reader.Required(node, "clip", pointer), pointer + "/clip");
    // The source's error is about the clip's own file; it is reported again at the state that
    // names the clip, with the inner message kept.
    try {
      state.clip = clips(clipName);
    } catch (const LoadError& error) {
      reader.Fail(pointer + "/clip", "clip '" + clipName + "' cannot be used: " + error.what());
    }
    state.loop = reader.Optional<bool>(node, "loop", pointer, false);
    state.speed = reader.Optional<float>(node, "speed", pointer, 1.0f);
    // A negative speed can only come from the file, since the fallback is 1, so node["speed"] is
    // sure to exist when the message quotes it.
    if (state.speed < 0.0f)
      reader.Fail(pointer + "/speed", "expected a speed of 0 or more, got " + JsonExcerpt::Of(node["speed"]));
    controller.states_.push_back(std::move(state));
  }

  auto stateNamed = [&](const nlohmann::json& node, const std::string& pointer) -> std::size_t {
    const auto name = reader.Value<std::string>(node, pointer);
    for (std::size_t i = 0; i < controller.states_.size(); ++i) {
      if (controller.states_[i].name == name) return i;
    }
    reader.Fail(pointer, "expected the name of a state, got \"" + name + "\"");
  };

  if (const auto named = document.find("defaultState"); named != document.end()) {
    controller.defaultState_ = stateNamed(*named, "/defaultState");
  }

  const nlohmann::json& transitions = reader.List(document, "transitions", "");
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const std::string pointer = JsonPointer::Below("/transitions", i);
    const nlohmann::json& node = transitions[i];
    reader.ExpectObject(node, pointer, {"from", "to", "trigger", "atEnd"});
    Transition transition;
    const nlohmann::json& from = reader.Required(node, "from", pointer);
    // For "*" the index stays empty, which stands for any state.
    if (from != kAnyState) transition.from = stateNamed(from, pointer + "/from");
    transition.to = stateNamed(reader.Required(node, "to", pointer), pointer + "/to");
    const bool atEnd = reader.Optional<bool>(node, "atEnd", pointer, false);
    transition.trigger = reader.Optional<std::string>(node, "trigger", pointer, {});
    // Exactly one of the two must be given. With both, true != false fails; with neither, false !=
    // true fails. An empty "trigger" string counts as left out.
    if (atEnd != transition.trigger.empty()) {
      reader.Fail(pointer, "expected either a \"trigger\" name or \"atEnd\": true");
    }
    if (atEnd && !transition.from)
      reader.Fail(pointer + "/from", "a transition at a clip's end needs the state it leaves");
    controller.transitions_.push_back(std::move(transition));
  }
  return controller;
}

}  // namespace platform
