#pragma once

#include <string>

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

// A legacy animation: one clip (clips/NAME.json) played on its object and the
// bones under it, from the start whenever the component is switched on, and
// stopped (the pose staying where it is) when it is switched off. The clip's
// events fire as it plays; a clip played once ends holding its last pose.
class Animation final : public Component {
 public:
  std::string clip;   // the clip file's name; default empty (nothing plays)
  bool loop = false;  // play the clip over and over; default false

  static void Describe(TypeBuilder<Animation>& type) {
    type.Name("Animation")
        .AssetField("clip", &Animation::clip, "clips")
        .Field("loop", &Animation::loop)
        .Operation("Play", &Animation::Play)
        .Operation("Stop", &Animation::Stop);
  }

  // Plays the clip from its start; nothing happens while switched off, since
  // switching on plays it anyway.
  void Play();
  void Stop() noexcept { playing_ = false; }
  // Between Play and the end of a clip played once, or Stop.
  [[nodiscard]] bool IsPlaying() const noexcept { return playing_; }
  // Seconds into the current pass of the clip.
  [[nodiscard]] float Position() const noexcept { return player_.Position(); }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class AnimationSystem;
  void Advance(float delta);

  ClipPlayer player_;
  bool playing_ = false;
};

}  // namespace platform
