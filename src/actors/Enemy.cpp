/*
 * Turns blasts, loads and direct calls into one death per target. `allow` is the gate shared by
 * the trigger handler and bamm(): each tests it, clears it and adds to one LevelShared counter, so
 * overlapping causes count once. Die() plays the animation and switches off the zoom collider, but
 * leaves counting and the marker to its callers.
 */
#include "actors/Enemy.h"

#include "actors/BodyPaint.h"
#include "actors/BodyVolume.h"
#include "actors/MarkerShape.h"
#include "effects/Blood.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/MaterialRef.h"
#include "platform/render/SpriteRenderer.h"
#include "shared/LevelShared.h"
#include "shared/SceneConventions.h"

namespace {
// How often SetAnimation plays the idle variation.
constexpr float kIdleChance = 0.35f;
}  // namespace

void Enemy::OnCreated() {
  ani = GetComponent<platform::Animator>();
  mat = platform::MaterialRef(std::string(material::kBlood)).Resolve(GetWorld());
  AddBodyVolume(GetGameObject());
}

void Enemy::OnTriggerEntered(platform::Collider& other) {
  platform::GameObject& cause = other.GetGameObject();
  if (cause.CompareTag(tag::kBlast)) {
    // Only the first cause to arrive finds this true; a second blast skips the count but still
    // reaches the painting below.
    if (allow) {
      allow = false;
      ++LevelShared::explosionHit;
      Die();
      HideTarget();
    }
    // A body already dead still burns, and its blood turns red.
    PaintBody(GetGameObject(), mat);
    if (platform::Transform* emitter = child::kBloodEmitter.Walk(GetTransform())) {
      if (auto* blood = emitter->GetGameObject().GetComponent<Blood>()) blood->showMarks(true);
    }
  } else if (cause.CompareTag(tag::kLoad) && allow) {
    allow = false;
    ++LevelShared::bammHit;
    Die();
    HideTarget();
  }
}

void Enemy::Die() {
  // Cleared here too because Die() can be called directly, and a later blast or load must then
  // count nothing.
  allow = false;
  if (ani) ani->SetTrigger(std::string(animation::kDie));
  RemoveCollider();
}

void Enemy::HideTarget() {
  if (!target) return;
  target->Hide();
  if (auto* shaped = target->GetGameObject().GetComponent<MarkerShape>()) shaped->Hide();
}

void Enemy::RemoveCollider() {
  if (parentCollider) parentCollider->SetEnabled(false);
}

void Enemy::bamm() {
  if (!allow) return;
  allow = false;
  Die();
  ++LevelShared::bammHit;
}

void Enemy::Hole(const platform::RaycastHit& /*hit*/) {}

void Enemy::SetAnimation() {
  // The random value is drawn even when there is no animator, as it is the left operand.
  if (GetWorld().GetRandom().Value() < kIdleChance && ani) ani->SetTrigger(std::string(animation::kIdle));
}
