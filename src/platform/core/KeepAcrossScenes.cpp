/*
 * On creation, asks the world to keep the object across scene loads.
 */
#include "platform/core/KeepAcrossScenes.h"

#include "platform/core/World.h"

namespace platform {

void KeepAcrossScenes::OnCreated() { GetWorld().DontDestroyOnLoad(GetGameObject()); }

}  // namespace platform
