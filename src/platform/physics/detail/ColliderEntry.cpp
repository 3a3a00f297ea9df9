/*
 * Leads from a Bullet collision object back to the game's side through its user pointer. That
 * holds a BodyEntry for a rigid body and a Collider for anything else, so the upcast must come
 * before the cast.
 */
#include "platform/physics/detail/ColliderEntry.h"

#include <cstddef>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BodyEntry.h"

namespace platform {

Collider& ColliderOf(const btCollisionObject* object, int part) {
  if (const btRigidBody* body = btRigidBody::upcast(object)) {
    const auto& parts = static_cast<const BodyEntry*>(body->getUserPointer())->parts;
    // An index outside the list, such as -1, falls back to part 0, so the body needs at least one
    // part.
    return *parts[part >= 0 && part < static_cast<int>(parts.size()) ? static_cast<std::size_t>(part) : 0];
  }
  return *static_cast<Collider*>(object->getUserPointer());
}

GameObject& OwnerOf(const btCollisionObject* object) {
  if (const btRigidBody* body = btRigidBody::upcast(object)) {
    return static_cast<const BodyEntry*>(body->getUserPointer())->rigidbody->GetGameObject();
  }
  return static_cast<const Collider*>(object->getUserPointer())->GetGameObject();
}

}  // namespace platform
