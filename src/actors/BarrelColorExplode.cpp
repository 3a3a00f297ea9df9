#include "actors/BarrelColorExplode.h"

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "shared/SceneConventions.h"
#include "shared/SoundNames.h"
#include "ui/VibzUI.h"

namespace {

// How long a blast takes to set off the next barrel, in game time: a chain
// spreads more slowly in bullet time.
constexpr float kFuseSeconds = 0.1f;

}  // namespace

void BarrelColorExplode::OnFirstFrame() {
  if (GetComponent<platform::SphereCollider>() == nullptr) {
    GetWorld().GetLog().Error(
        "{}: BarrelColorExplode needs a SphereCollider trigger on the barrel's root for blasts to reach it; the barrel "
        "cannot be set off by another",
        GetTransform().Path());
    SetEnabled(false);
  }
}

void BarrelColorExplode::OnTriggerEntered(platform::Collider& other) {
  if (other.GetGameObject().CompareTag(tag::kBlast)) StartRoutine(Wait());
}

platform::Routine BarrelColorExplode::Wait() {
  co_await platform::Wait(kFuseSeconds);
  platform::World& world = GetWorld();
  // Without the volume no later blast reaches the barrel again.
  if (auto* volume = GetComponent<platform::SphereCollider>()) world.Destroy(*volume);
  platform::Transform& root = GetTransform();
  // A barrel already burst (its intact form gone) has nothing more to give.
  platform::Transform* intact = child::kIntactForm.Walk(root);
  if (intact == nullptr) co_return;
  if (VibzUI::vibro) platform::Haptics::Of(world).Play(platform::HapticKind::HeavyImpact, false);
  platform::Audio::Of(world).PlayAt(sound::kBarrelBlast, root.Position());
  world.Destroy(intact->GetGameObject());
  child::kBrokenForm.Walk(root)->GetGameObject().SetActive(true);
}
