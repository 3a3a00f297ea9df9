#include "platform/haptics/Haptics.h"

#include "platform/core/World.h"
#include "platform/haptics/LocalHaptics.h"

namespace platform {

Haptics& Haptics::Of(World& world) {
  if (auto* installed = world.GetSystem<Haptics>()) return *installed;
  return static_cast<Haptics&>(world.AddSystem(FrameStage::Effects, std::make_unique<LocalHaptics>(world, nullptr)));
}

void Haptics::Play(HapticKind kind, bool vibrationFallback) {
  const bool felt = enabled_ && Perform(kind, vibrationFallback);
  if (requests_.size() == kRecordedRequests) requests_.pop_front();
  requests_.push_back({.kind = kind,
                       .vibrationFallback = vibrationFallback,
                       .gameTime = world_.GetTime().GameTime(),
                       .felt = felt});
}

}  // namespace platform
