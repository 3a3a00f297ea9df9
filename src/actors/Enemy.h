#pragma once

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {
class Material;
struct RaycastHit;
}  // namespace platform

// A target the player must kill, on the target's root object. The level
// controller kills it when a shot lands; it dies by itself in an explosion
// ("Bomb") or under a released load ("Trigger", or `bamm()`), and then reports
// its death to Level, whose next frame counts the kill.
//
// The body mesh is child 0 of the root.
class Enemy final : public platform::Component {
 public:
  // --- Set in the scene ---
  // This target's icon in the HUD's row of target icons.
  int charID = 0;
  // Coins for killing it with a shot.
  int reward = 0;
  // The target's zoom volume, of any shape: switched off when the target dies,
  // so that the scope no longer zooms on the body.
  platform::Handle<platform::Collider> parentCollider;
  // The marker over the target; optional.
  platform::Handle<platform::SpriteRenderer> target;

  void Die();
  void HideTarget();
  void RemoveCollider();
  // Killed by a released load or a prop's blast; the marker stays.
  void bamm();
  // Where the shot went in; the target's body shows nothing of it.
  void Hole(const platform::RaycastHit& hit);
  // An idle variation now and then: an event of the standing clip calls it.
  void SetAnimation();
  // Not yet killed, by any cause.
  [[nodiscard]] bool Alive() const noexcept { return allow; }

  static void Describe(platform::TypeBuilder<Enemy>& type) {
    type.Name("Enemy")
        .Field("charID", &Enemy::charID)
        .Field("reward", &Enemy::reward)
        .Field("parentCollider", &Enemy::parentCollider)
        .Field("target", &Enemy::target)
        .Operation("Die", &Enemy::Die)
        .Operation("HideTarget", &Enemy::HideTarget)
        .Operation("RemoveCollider", &Enemy::RemoveCollider)
        .Operation("bamm", &Enemy::bamm)
        .Operation("SetAnimation", &Enemy::SetAnimation);
  }

 protected:
  void OnCreated() override;
  void OnTriggerEntered(platform::Collider& other) override;

 private:
  // The body's colour after an explosion.
  std::shared_ptr<platform::Material> mat;
  // Alive: every kind of death clears it, and a dead target reports nothing more.
  bool allow = true;
  platform::Handle<platform::Animator> ani;
};
