/*
 * Ties a massless Bullet body to its entry, which must keep its address.
 */
#include "platform/physics/detail/BodyEntry.h"

namespace platform {

BodyEntry::BodyEntry(Rigidbody& owner)
    : rigidbody(&owner), body(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &compound)) {
  body.setUserPointer(this);
}

}  // namespace platform
