/*
 * Enabling a collider enters it in its own world's physics; disabling it takes it out again.
 */
#include "platform/physics/Collider.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

void Collider::OnEnabled() { PhysicsWorld::Of(GetWorld()).Add(*this); }

void Collider::OnDisabled() { PhysicsWorld::Of(GetWorld()).Remove(*this); }

}  // namespace platform
