#include "platform/sdk/EventAnalytics.h"

#include "platform/core/World.h"
#include "platform/sdk/LocalEventAnalytics.h"

namespace platform {

EventAnalytics& EventAnalytics::Of(World& world) {
  if (auto* installed = world.GetSystem<EventAnalytics>()) return *installed;
  return world.SystemOf<LocalEventAnalytics>(FrameStage::Render);
}

}  // namespace platform
