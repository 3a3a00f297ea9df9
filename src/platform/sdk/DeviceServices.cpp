/*
 * Looks up the world's device services, with LocalDeviceServices as the type to fall back on.
 */
#include "platform/sdk/DeviceServices.h"

#include "platform/core/World.h"
#include "platform/sdk/LocalDeviceServices.h"

namespace platform {

DeviceServices& DeviceServices::Of(World& world) {
  return world.SystemOf<DeviceServices, LocalDeviceServices>(FrameStage::Render);
}

}  // namespace platform
