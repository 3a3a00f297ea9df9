/*
 * Steps through the recording's stretches one frame at a time. The frame being played is held in
 * playing_ only while the world runs it, and its events reach the world through Poll.
 */
#include "app/RecordingPlayer.h"

#include <cassert>

#include "platform/core/World.h"

namespace app {

RecordingPlayer::RecordingPlayer(std::shared_ptr<const Recording> recording) : recording_(std::move(recording)) {}

bool RecordingPlayer::Finished() const noexcept { return stretch_ >= recording_->Stretches().size(); }

void RecordingPlayer::PlayFrame(platform::World& world) {
  assert(!Finished() && "RecordingPlayer::PlayFrame: every recorded frame has been played");
  const Recording::Stretch& stretch = recording_->Stretches()[stretch_];
  const RecordedFrame& frame = stretch.frame;
  // The position moves on before the frame runs, so Finished is already true during the last one.
  // A count of 3 plays its frame three times.
  if (++withinStretch_ >= stretch.count) {
    ++stretch_;
    withinStretch_ = 0;
  }
  world.GetInput().SetScreenSize(frame.screen);
  away_.Follow(world.GetTime(), !frame.focused || frame.minimised);
  playing_ = &frame;
  world.Frame(frame.realDelta);
  playing_ = nullptr;
  ++played_;
  realTime_ += frame.realDelta;
}

void RecordingPlayer::Poll(platform::Input& input, double /*realTime*/) {
  if (playing_ == nullptr) return;
  for (const platform::InputEvent& event : playing_->events) event.ApplyTo(input);
}

}  // namespace app
