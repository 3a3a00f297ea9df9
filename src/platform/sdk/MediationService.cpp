/*
 * Looks up a world's ad service and keeps the bounded history of its events.
 */
#include "platform/sdk/MediationService.h"

#include <utility>

#include "platform/core/World.h"
#include "platform/sdk/SimulatedMediation.h"

namespace platform {

MediationService& MediationService::Of(World& world) {
  return world.SystemOf<MediationService, SimulatedMediation>(FrameStage::Tweens);
}

void MediationService::Record(AdEvent event) {
  // Dropping the oldest first keeps the history at 32 at most.
  if (recentEvents_.size() == kRecordedEvents) recentEvents_.pop_front();
  recentEvents_.push_back(std::move(event));
}

}  // namespace platform
