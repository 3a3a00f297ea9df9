#pragma once

#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/core/WorldSystem.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class Rigidbody;
class World;

// Whether a ray cast stops at trigger volumes.
enum class TriggerHits { Hit, Ignore };

// The world's colliders and rigid bodies, stepped once per fixed step of game
// time (FrameStage::FixedStep). Each step moves kinematic bodies and body-less
// colliders to their transforms, steps the simulation, writes dynamic bodies
// back to their transforms, then tells both objects of every pair of a trigger
// and another collider that began to touch this step (once per pair, until
// they part). Two colliders of the same object never make a pair, nor do two
// on layers told not to meet. Colliders and bodies join and leave by
// themselves as they are enabled and disabled.
class PhysicsWorld final : public WorldSystem {
 public:
  static constexpr float kGravity = -9.81f;  // on y

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world's physics, made on first use.
  static PhysicsWorld& Of(World& world);

  // The closest collider on a layer of `layers` that the ray from `origin`
  // along `direction` (any length but 0) strikes within `maxDistance`. It sees
  // every transform as it is now, also those moved earlier in this frame.
  [[nodiscard]] std::optional<RaycastHit> RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                  LayerMask layers = kDefaultRaycastLayers,
                                                  TriggerHits triggers = TriggerHits::Hit);

  // Whether colliders on the two layers (0..31) touch at all, as solids and as
  // trigger pairs; every two layers meet until told otherwise. A change, and
  // an object moved to another layer, take effect at the next step. Ray casts
  // choose their layers themselves.
  void SetLayersCollide(int layerA, int layerB, bool collide);
  [[nodiscard]] bool LayersCollide(int layerA, int layerB) const;

  void Step(World& world) override;

 private:
  friend class Collider;
  friend class Rigidbody;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
