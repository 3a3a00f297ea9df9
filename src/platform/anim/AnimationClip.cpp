/*
 * Turns a clip's JSON document into bone tracks and timed events, and samples a channel's keys at
 * a given time. Parsing walks the tracks, then the events, building a JSON pointer at each step so
 * that an error names the exact spot. One running maximum of key and event times passes through
 * both loops and settles or checks the clip's length at the end. Sampling relies on the key order
 * enforced while reading.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "platform/anim/AnimationFileReader.h"
#include "platform/core/JsonExcerpt.h"
#include "platform/scene_io/JsonPointer.h"

namespace platform {
namespace {

// Rotations are blended along the sphere, since a component-wise mix would shorten a unit
// quaternion between keys.
template <class Value>
Value Blend(const Value& from, const Value& to, float fraction) noexcept {
  if constexpr (std::is_same_v<Value, glm::quat>) {
    return glm::slerp(from, to, fraction);
  } else {
    return glm::mix(from, to, fraction);
  }
}

// Raises latest to the largest key time seen and never lowers it, so one variable can be passed
// through every channel.
template <class Value>
KeyChannel<Value> ReadChannel(const AnimationFileReader& reader, const nlohmann::json& track, std::string_view key,
                              const std::string& trackPointer, float& latest) {
  KeyChannel<Value> channel;
  const std::string pointer = JsonPointer::Below(trackPointer, key);
  const nlohmann::json& keys = reader.List(track, key, trackPointer);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string at = JsonPointer::Below(pointer, i);
    const nlohmann::json& entry = keys[i];
    if (!entry.is_array() || entry.size() != 2) {
      reader.Fail(at, "expected a key [time, " + std::string(FieldCodec<Value>::Expected()) + "], got " +
                          JsonExcerpt::Of(entry));
    }
    const float time = reader.Value<float>(entry[0], at + "/0");
    if (time < 0.0f) reader.Fail(at + "/0", "expected a time of 0 or more, got " + JsonExcerpt::Of(entry[0]));
    // A falling time would break the binary search in At, and two keys at one time would leave a
    // jump with no blend.
    if (!channel.keys.empty() && time <= channel.keys.back().time) {
      reader.Fail(at + "/0", "expected a time after the previous key's " +
                                 nlohmann::json(channel.keys.back().time).dump() + ", got " +
                                 JsonExcerpt::Of(entry[0]));
    }
    channel.keys.push_back({time, reader.Value<Value>(entry[1], at + "/1")});
    latest = std::max(latest, time);
  }
  return channel;
}

}  // namespace

// Finds the first key later than time and blends from the one before it: with keys at 1 and 3,
// time 1.5 gives the fraction (1.5 - 1) / (3 - 1) = 0.25. A time exactly on a key starts from that
// key with fraction 0. Outside the keys the first or last value is returned unblended. The channel
// must hold at least one key.
template <class Value>
Value KeyChannel<Value>::At(float time) const noexcept {
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
  if (after == keys.begin()) return keys.front().value;
  if (after == keys.end()) return keys.back().value;
  const Key& before = *(after - 1);
  return Blend(before.value, after->value, (time - before.time) / (after->time - before.time));
}

// The body of At is visible only in this file, so other files can link only to the value types
// instantiated here.
template struct KeyChannel<glm::vec3>;
template struct KeyChannel<glm::quat>;

AnimationClip AnimationClip::Parse(const nlohmann::json& document, const std::string& file) {
  const AnimationFileReader reader(file);
  reader.ExpectObject(document, "", {"length", "tracks", "events"});
  AnimationClip clip;
  float latest = 0.0f;

  const nlohmann::json& tracks = reader.List(document, "tracks", "");
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const std::string pointer = JsonPointer::Below("/tracks", i);
    const nlohmann::json& node = tracks[i];
    reader.ExpectObject(node, pointer, {"path", "position", "rotation", "scale"});
    BoneTrack track;
    track.path = reader.Value<std::string>(reader.Required(node, "path", pointer), pointer + "/path");
    track.position = ReadChannel<glm::vec3>(reader, node, "position", pointer, latest);
    track.rotation = ReadChannel<glm::quat>(reader, node, "rotation", pointer, latest);
    track.scale = ReadChannel<glm::vec3>(reader, node, "scale", pointer, latest);
    clip.tracks_.push_back(std::move(track));
  }

  const nlohmann::json& events = reader.List(document, "events", "");
  for (std::size_t i = 0; i < events.size(); ++i) {
    const std::string pointer = JsonPointer::Below("/events", i);
    const nlohmann::json& node = events[i];
    reader.ExpectObject(node, pointer, {"time", "call", "argument"});
    ClipEvent event;
    event.time = reader.Value<float>(reader.Required(node, "time", pointer), pointer + "/time");
    if (event.time < 0.0f) {
      reader.Fail(pointer + "/time", "expected a time of 0 or more, got " + JsonExcerpt::Of(node["time"]));
    }
    event.operation = reader.Value<std::string>(reader.Required(node, "call", pointer), pointer + "/call");
    if (const auto argument = node.find("argument"); argument != node.end()) {
      event.argument = reader.Value<Argument>(*argument, pointer + "/argument");
    }
    latest = std::max(latest, event.time);
    clip.events_.push_back(std::move(event));
  }
  // Stable, so events at the same time keep their order from the document.
  std::stable_sort(clip.events_.begin(), clip.events_.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });

  // A stated length may run past the latest key or event but not fall short of it: with the latest
  // at 2, a length of 2.5 passes and 1.8 is refused. Left out, the length becomes 2.
  if (const auto length = document.find("length"); length != document.end()) {
    clip.length_ = reader.Value<float>(*length, "/length");
    if (clip.length_ <= 0.0f) {
      reader.Fail("/length", "expected a length above 0 seconds, got " + JsonExcerpt::Of(*length));
    }
    if (clip.length_ < latest) {
      reader.Fail("/length", "expected a length that holds every key and event (the latest is at " +
                                 nlohmann::json(latest).dump() + " s), got " + JsonExcerpt::Of(*length));
    }
  } else {
    if (latest <= 0.0f) reader.Fail("", "expected \"length\" above 0, or a key or event after time 0");
    clip.length_ = latest;
  }
  return clip;
}

}  // namespace platform
