/*
 * Passes its own object to the world for destruction.
 */
#include "effects/DestroySelf.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

void DestroySelf::DestroyThis() { GetWorld().Destroy(GetGameObject()); }
