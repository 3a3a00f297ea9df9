#include "actors/BodyVolume.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"

namespace {

// Within the trunk's half depth, and within the target's zoom volume.
constexpr float kRadius = 0.15f;

}  // namespace

void AddBodyVolume(platform::GameObject& character) {
  auto& volume = character.AddComponent<platform::SphereCollider>();
  volume.radius = kRadius;
  volume.isTrigger = true;
}
