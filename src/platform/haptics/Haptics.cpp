/*
 * Offers each request to the device through Perform, then records it with the outcome in a queue
 * of bounded length, which DebugLines turns into text.
 */
#include "platform/haptics/Haptics.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/World.h"
#include "platform/haptics/LocalHaptics.h"

namespace platform {

Haptics& Haptics::Of(World& world) {
  return world.SystemOf<Haptics, LocalHaptics>(FrameStage::Effects);
}

void Haptics::Play(HapticKind kind, bool vibrationFallback) {
  // With the switch off, Perform is not called at all and the request counts as not felt.
  const bool felt = enabled_ && Perform(kind, vibrationFallback);
  // Drops the oldest before adding, so the 33rd request pushes out the first.
  if (requests_.size() == kRecordedRequests) requests_.pop_front();
  requests_.push_back({.kind = kind,
                       .vibrationFallback = vibrationFallback,
                       .gameTime = world_.GetTime().GameTime(),
                       .felt = felt});
}

std::vector<std::string> Haptics::DebugLines(std::size_t count) const {
  std::vector<std::string> lines{fmt::format("haptics {}", enabled_ ? "on" : "off")};
  // Keeps the start within the queue: with 5 requests, a count of 32 shows all 5, and a count of 2
  // starts at the fourth.
  const std::size_t shown = std::min(count, requests_.size());
  for (auto request = requests_.end() - static_cast<std::ptrdiff_t>(shown); request != requests_.end(); ++request) {
    lines.push_back(fmt::format("  {:.2f} s  {}{}{}", request->gameTime, HapticKindName(request->kind),
                                request->vibrationFallback ? " (vibration fallback)" : "",
                                request->felt ? "" : ", not felt"));
  }
  return lines;
}

}  // namespace platform
