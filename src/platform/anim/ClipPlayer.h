#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"

namespace platform {

class AnimationClip;
class Component;
class GameObject;
struct ClipEvent;

// Plays one clip on the object of an animation component and the objects
// under it: the play position, the pose and the events passed on the way.
//
// Each event fires once per pass over it. Going from position a to b in a
// frame fires the events at times in [a, b); reaching the clip's end fires
// those at the end too. A looping clip then starts its next pass, so one long
// frame can fire an event several times, in time order; a clip played once
// stops at its end, holds its last pose and fires nothing more.
class ClipPlayer {
 public:
  // Plays `clip` from its start. Its bones are looked up now, by their paths
  // under `owner`'s object; a path that names no object is logged and skipped.
  void Start(std::shared_ptr<const AnimationClip> clip, const Component& owner);
  void Clear() noexcept;

  // Moves the position on by `delta` seconds of clip time, sets the pose, then
  // calls the events passed on the way on the enabled components of `owner`'s
  // object that have the event's operation. The events stop as soon as one of
  // them switches `owner` off, destroys its object or starts a clip afresh.
  void Advance(float delta, bool loop, const Component& owner);

  [[nodiscard]] bool HasClip() const noexcept { return clip_ != nullptr; }
  // A clip played once has reached its end.
  [[nodiscard]] bool AtEnd() const noexcept { return atEnd_; }
  // Seconds from the start of the current pass.
  [[nodiscard]] float Position() const noexcept { return position_; }

 private:
  void CollectEvents(float from, float to, bool throughEnd);
  void ApplyPose() const;
  static void Fire(const ClipEvent& event, GameObject& object);

  std::shared_ptr<const AnimationClip> clip_;
  std::vector<Handle<GameObject>> bones_;  // one per track of the clip; empty where none was found
  float position_ = 0.0f;
  bool atEnd_ = false;
  std::uint32_t starts_ = 0;  // counts Start and Clear, so that events can tell the clip was replaced
  std::vector<const ClipEvent*> passed_;
};

}  // namespace platform
