// Internal to the physics: only its own sources include this header.
#pragma once

#include <memory>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btVector3.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/PlacementWatch.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/BulletConversions.h"

namespace platform {

class GameObject;
struct BodyEntry;

// The fields of a sphere, box or capsule collider that shape it, as last read.
struct ShapeFields {
  float radius = 0.0f;
  glm::vec3 size{0.0f};
  float height = 0.0f;
  CapsuleAxis axis = CapsuleAxis::Y;
};

// What the physics keeps for each enabled collider, side by side with the
// others' in one array (so an entry may move): Bullet's objects point at the
// collider, never at its entry. A body-less collider's Bullet object keeps, as
// its user index, the count of steps taken when it was last placed.
struct ColliderEntry {
  Collider* collider;  // the entry lives exactly as long as its collider is enabled
  ColliderShape shape;
  glm::vec3 center{0.0f};
  glm::vec3 scale{1.0f};
  bool trigger = false;
  ShapeFields fields;
  glm::mat4 placedBy{1.0f};  // the object's world matrix it was last placed by
  PlacementWatch watch;
  std::unique_ptr<btCollisionShape> bulletShape;
  std::unique_ptr<btCollisionObject> object;  // while on its own
  BodyEntry* body = nullptr;                   // while part of a rigid body

  [[nodiscard]] btVector3 Offset() const { return ToBullet(center * scale); }
};

// The collider a contact or ray hit belongs to: a body's part by its index in
// the compound, else the collision object's own collider.
Collider& ColliderOf(const btCollisionObject* object, int part);

GameObject& OwnerOf(const btCollisionObject* object);

}  // namespace platform
