/*
 * Looks up the world's attribution service, with LocalAttribution as the type to fall back on.
 */
#include "platform/sdk/AttributionService.h"

#include "platform/core/World.h"
#include "platform/sdk/LocalAttribution.h"

namespace platform {

AttributionService& AttributionService::Of(World& world) {
  return world.SystemOf<AttributionService, LocalAttribution>(FrameStage::Render);
}

}  // namespace platform
