#include "platform/sdk/MediationService.h"

#include "platform/core/World.h"
#include "platform/sdk/SimulatedMediation.h"

namespace platform {

MediationService& MediationService::Of(World& world) {
  return world.SystemOf<MediationService, SimulatedMediation>(FrameStage::Tweens);
}

}  // namespace platform
