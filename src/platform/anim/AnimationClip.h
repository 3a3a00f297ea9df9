#pragma once

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Argument.h"

namespace platform {

// Keys of one value over time, in rising time order. Between two keys the
// value is interpolated (positions and scales linearly, rotations by slerp);
// before the first key it is the first, after the last it holds the last.
template <class Value>
struct KeyChannel {
  struct Key {
    float time = 0.0f;
    Value value{};
  };
  std::vector<Key> keys;

  [[nodiscard]] bool Empty() const noexcept { return keys.empty(); }
  // Not to be called on an empty channel.
  [[nodiscard]] Value At(float time) const noexcept;
};

// The keyed local placement of one object under the animated one.
struct BoneTrack {
  std::string path;  // relative to the animated object, "Body/Head"; "" is the object itself
  KeyChannel<glm::vec3> position;
  KeyChannel<glm::quat> rotation;
  KeyChannel<glm::vec3> scale;
};

// An operation called by name, at a clip time, on the animated object's components.
struct ClipEvent {
  float time = 0.0f;
  std::string operation;
  Argument argument;
};

// A clip file, parsed: assets/clips/NAME.json.
//
//   {"length": 1.0,
//    "tracks": [
//      {"path": "",          "position": [[0, [0, 0, 0]], [1, [0, 0.1, 0]]]},
//      {"path": "Body/Head", "rotation": [[0, [0, 0, 0]], [0.5, [-15, 0, 0]], [1, [0, 0, 0]]],
//                            "scale":    [[0, [1, 1, 1]]]}],
//    "events": [{"time": 1.0, "call": "WeaponAnim"},
//               {"time": 0.5, "call": "SetTrigger", "argument": "Idle"}]}
//
// A key is [time, [x, y, z]]: seconds from the clip's start, and a local
// position, a local rotation in Euler degrees (as scene files write rotations)
// or a local scale. A track may key any of the three; keys go in rising time
// order, within the clip. Rotations take the shorter way between two keys, so
// keys of one turn stay less than 180 degrees apart.
//
// An event calls its operation (with the optional argument: true/false, an
// integer, a number or a string) on every enabled component of the animated
// object that has an operation of that name.
//
// "length" (seconds, above 0) may be left out; it is then the time of the
// latest key or event.
class AnimationClip {
 public:
  // Throws LoadError naming `file` and the JSON pointer of the fault.
  [[nodiscard]] static AnimationClip Parse(const nlohmann::json& document, const std::string& file);

  [[nodiscard]] float Length() const noexcept { return length_; }
  [[nodiscard]] const std::vector<BoneTrack>& Tracks() const noexcept { return tracks_; }
  // In time order; events of the same time in file order.
  [[nodiscard]] const std::vector<ClipEvent>& Events() const noexcept { return events_; }

 private:
  float length_ = 0.0f;
  std::vector<BoneTrack> tracks_;
  std::vector<ClipEvent> events_;
};

}  // namespace platform
