/*
 * Joins the AnimationSystem while switched on, and restarts or stops its clip player as the
 * component is toggled.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/core/LoadError.h"
#include "platform/log/Log.h"

namespace platform {

void Animation::Play() {
  if (!IsActiveAndEnabled()) return;
  // Cleared first, so an empty clip name or a failed load leaves nothing playing, even when an
  // earlier clip was.
  playing_ = false;
  if (clip.empty()) return;
  try {
    player_.Start(AnimationSystem::Of(GetWorld()).Library().Clip(clip), *this);
    playing_ = true;
  } catch (const LoadError& error) {
    // Drops whatever clip the player still held.
    player_.Clear();
    GetWorld().GetLog().Error("'{}': Animation cannot play: {}", GetTransform().Path(), error.what());
  }
}

void Animation::OnEnabled() {
  AnimationSystem::Of(GetWorld()).Add(*this);
  Play();
}

void Animation::OnDisabled() {
  Stop();
  AnimationSystem::Of(GetWorld()).Remove(*this);
}

void Animation::Advance(float delta) {
  if (!playing_) return;
  player_.Advance(delta, loop, *this);
  // An end event may have started the clip again.
  if (player_.AtEnd()) playing_ = false;
}

}  // namespace platform
