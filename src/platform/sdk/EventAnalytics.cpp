/*
 * Looks up the world's event analytics, with LocalEventAnalytics as the type to fall back on.
 */
#include "platform/sdk/EventAnalytics.h"

#include "platform/core/World.h"
#include "platform/sdk/LocalEventAnalytics.h"

namespace platform {

EventAnalytics& EventAnalytics::Of(World& world) {
  return world.SystemOf<EventAnalytics, LocalEventAnalytics>(FrameStage::Render);
}

}  // namespace platform
