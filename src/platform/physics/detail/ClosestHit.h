// Internal to the physics: only its own sources include this header.
#pragma once

#include <optional>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <LinearMath/btTransform.h>
#include <glm/vec3.hpp>

#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/ShapeRay.h"

class btCollisionObject;
class btCollisionShape;

namespace platform {

class Collider;

// The closest collider on `layers`, triggers included or not, that a ray
// strikes, found among those whose broadphase bounds it crosses. Each of them
// is tested in closed form, shape by shape, a body part by part; only a ray
// that grazes a shape is left to Bullet's own ray test of that shape.
class ClosestHit final : public btBroadphaseRayCallback {
 public:
  // The ray runs from `from` to `to`, which differ.
  ClosestHit(glm::vec3 from, glm::vec3 to, LayerMask layers, TriggerHits triggers);

  bool process(const btBroadphaseProxy* proxy) override;

  // What was struck, null for nothing; the fraction of the way from the
  // ray's start to its end, and the outward normal, of length 1.
  Collider* collider = nullptr;
  float fraction = 1.0f;
  glm::vec3 normal{0.0f};

 private:
  void Take(Collider& part, const RayEntry& entry);
  [[nodiscard]] std::optional<RayEntry> AskBullet(const btCollisionObject& object, const btCollisionShape& shape,
                                                  const btTransform& placement) const;

  glm::vec3 from_;
  glm::vec3 to_;
  LayerMask layers_;
  TriggerHits triggers_;
};

}  // namespace platform
