#include "effects/PlayOnFloor.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace {
constexpr float kReadBackSlack = 1e-3f;  // degrees
}  // namespace

void PlayOnFloor::OnFirstFrame() {
  // The angle as the engine reports it, 0 to 360, so a tilt of -60 degrees (300) plays too. An object laid at
  // exactly 45 degrees reads back a hair over it, and still stands on the wall side.
  if (GetTransform().EulerAngles().x <= kFloorTilt + kReadBackSlack) return;
  if (auto* particles = GetComponent<platform::ParticleSystem>()) particles->Play();
}
