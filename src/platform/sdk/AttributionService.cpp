#include "platform/sdk/AttributionService.h"

#include "platform/core/World.h"
#include "platform/sdk/LocalAttribution.h"

namespace platform {

AttributionService& AttributionService::Of(World& world) {
  if (auto* installed = world.GetSystem<AttributionService>()) return *installed;
  return world.SystemOf<LocalAttribution>(FrameStage::Render);
}

}  // namespace platform
