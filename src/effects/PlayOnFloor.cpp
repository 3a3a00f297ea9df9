#include "effects/PlayOnFloor.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

void PlayOnFloor::OnFirstFrame() {
  // The angle as the engine reports it, 0 to 360, so a tilt of -60 degrees (300) plays too.
  if (GetTransform().EulerAngles().x <= kFloorTilt) return;
  if (auto* particles = GetComponent<platform::ParticleSystem>()) particles->Play();
}
