/*
 * Takes the local height at the first frame as the middle of a sine bob, then each frame faces the
 * camera, if there is one, and sets the new height.
 */
#include "actors/TargetLook.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "shared/LevelShared.h"

namespace {
constexpr float kBobSpeed = 5.0f;  // radians a second
constexpr float kBobHeight = 1.0f / 15.0f;
}  // namespace

void TargetLook::OnFirstFrame() { y = GetTransform().LocalPosition().y; }

void TargetLook::OnFrame() {
  platform::Transform& marker = GetTransform();
  if (const platform::GameObject* camera = LevelShared::camTranform.Get()) {
    marker.LookAt(camera->GetTransform());
    const glm::vec3 facing = marker.EulerAngles();
    // LookAt also tilts the marker towards a higher or lower camera; zeroing x takes that tilt
    // out.
    marker.SetEulerAngles({0.0f, facing.y, facing.z});
  }
  x += GetWorld().GetTime().DeltaTime() * kBobSpeed;
  glm::vec3 position = marker.LocalPosition();
  position.y = y + std::sin(x) * kBobHeight;
  marker.SetLocalPosition(position);
}
