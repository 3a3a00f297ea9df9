#include "platform/sdk/DeviceServices.h"

#include "platform/core/World.h"
#include "platform/sdk/LocalDeviceServices.h"

namespace platform {

DeviceServices& DeviceServices::Of(World& world) {
  if (auto* installed = world.GetSystem<DeviceServices>()) return *installed;
  return world.SystemOf<LocalDeviceServices>(FrameStage::Render);
}

}  // namespace platform
