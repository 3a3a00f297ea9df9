/*
 * Plays one clip on an object and the bones under it. Start resolves the track paths to objects;
 * Advance then moves the position, sets the pose and fires the events it passed, in that order.
 * Events come last because they may start another clip or clear this player, which the start
 * counter reveals. The bone list runs parallel to the clip's tracks, so the two are replaced
 * together.
 */
#include "platform/anim/ClipPlayer.h"

#include <algorithm>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {

void ClipPlayer::Start(std::shared_ptr<const AnimationClip> clip, const Component& owner) {
  clip_ = std::move(clip);
  ++starts_;
  position_ = 0.0f;
  atEnd_ = false;
  bones_.clear();
  const Transform& root = owner.GetTransform();
  for (const BoneTrack& track : clip_->Tracks()) {
    Transform* bone = root.Find(track.path);
    if (bone == nullptr) {
      owner.GetWorld().GetLog().Warn("'{}': the clip's bone '{}' is not under this object; its keys are skipped",
                                     root.Path(), track.path);
    }
    // A missing bone still gets an empty handle, so that bones_[i] keeps matching tracks[i].
    bones_.emplace_back(bone != nullptr ? &bone->GetGameObject() : nullptr);
  }
}

void ClipPlayer::Clear() noexcept {
  clip_.reset();
  ++starts_;
  bones_.clear();
  passed_.clear();
  position_ = 0.0f;
  atEnd_ = false;
}

void ClipPlayer::Advance(float delta, bool loop, const Component& owner) {
  if (clip_ == nullptr) return;
  const float length = clip_->Length();
  passed_.clear();
  if (!atEnd_) {
    float from = position_;
    float to = position_ + delta;
    // One round for each time the end is reached. Looping a 1 s clip from 0.9 by 1.25 gives 2.15:
    // events are collected from 0.9 to 1, from 0 to 1, then from 0 to 0.15. The loop ends only
    // because a clip's length is above 0.
    while (to >= length) {
      // The end is included here, as the next pass begins at 0 and would miss an event placed
      // exactly at the clip's length.
      CollectEvents(from, length, true);
      if (!loop) {
        to = length;
        atEnd_ = true;
        break;
      }
      to -= length;
      from = 0.0f;
    }
    // An event exactly at `to` is left out; the next advance starts there and picks it up, so it
    // fires once.
    if (!atEnd_) CollectEvents(from, to, false);
    position_ = to;
  }
  // Also done after the end of a clip played once, so the last pose is set again on each advance.
  ApplyPose();
  if (passed_.empty()) return;

  // Held here, so that an event that starts another clip leaves these intact.
  const std::shared_ptr<const AnimationClip> playing = clip_;
  const std::vector<const ClipEvent*> events = std::exchange(passed_, {});
  const std::uint32_t start = starts_;
  for (const ClipEvent* event : events) {
    // Tested before each event, because the one before may have restarted or cleared the player,
    // switched the owner off or begun destroying the object. The remaining events are then
    // dropped.
    if (starts_ != start || !owner.IsActiveAndEnabled() || owner.GetGameObject().IsBeingDestroyed()) return;
    Fire(*event, owner.GetGameObject());
  }
}

void ClipPlayer::CollectEvents(float from, float to, bool throughEnd) {
  const std::vector<ClipEvent>& events = clip_->Events();
  // The binary search relies on the clip's events being in time order; it finds the first one at
  // or after `from`.
  auto event = std::lower_bound(events.begin(), events.end(), from,
                                [](const ClipEvent& e, float time) { return e.time < time; });
  for (; event != events.end() && (event->time < to || (throughEnd && event->time <= to)); ++event) {
    passed_.push_back(&*event);
  }
}

void ClipPlayer::ApplyPose() const {
  const std::vector<BoneTrack>& tracks = clip_->Tracks();
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    GameObject* bone = bones_[i].Get();
    if (bone == nullptr) continue;
    const BoneTrack& track = tracks[i];
    Transform& transform = bone->GetTransform();
    // A channel without keys leaves that part of the placement as it is, and At must not be asked
    // of it.
    if (!track.position.Empty()) transform.SetLocalPosition(track.position.At(position_));
    if (!track.rotation.Empty()) transform.SetLocalRotation(track.rotation.At(position_));
    if (!track.scale.Empty()) transform.SetLocalScale(track.scale.At(position_));
  }
}

void ClipPlayer::Fire(const ClipEvent& event, GameObject& object) {
  // Handles: an operation may add or remove components of the object.
  std::vector<Handle<Component>> receivers;
  for (Component* component : object.Components()) {
    if (component->Type().FindOperation(event.operation) != nullptr) receivers.emplace_back(component);
  }
  World& world = object.GetWorld();
  // A disabled component with the operation counts as a receiver here, so it is passed over below
  // without this error.
  if (receivers.empty()) {
    world.GetLog().Error("'{}': no component has the operation '{}' that a clip event at {} s calls",
                         object.GetTransform().Path(), event.operation, event.time);
  }
  for (const Handle<Component>& receiver : receivers) {
    Component* component = receiver.Get();
    if (component != nullptr && component->IsActiveAndEnabled())
      world.Call(*component, event.operation, event.argument);
  }
}

}  // namespace platform
