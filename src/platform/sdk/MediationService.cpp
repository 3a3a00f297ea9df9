#include "platform/sdk/MediationService.h"

#include <memory>

#include "platform/core/World.h"
#include "platform/sdk/SimulatedMediation.h"

namespace platform {

MediationService& MediationService::Of(World& world) {
  if (auto* installed = world.GetSystem<MediationService>()) return *installed;
  return static_cast<MediationService&>(
      world.AddSystem(FrameStage::Tweens, std::make_unique<SimulatedMediation>(world)));
}

}  // namespace platform
