/*
 * Ties the body's membership in its world's physics to whether the component is enabled.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

void Rigidbody::OnEnabled() { PhysicsWorld::Of(GetWorld()).Add(*this); }

void Rigidbody::OnDisabled() { PhysicsWorld::Of(GetWorld()).Remove(*this); }

}  // namespace platform
