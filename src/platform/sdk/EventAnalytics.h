#pragma once

#include <string_view>

#include "platform/core/WorldSystem.h"
#include "platform/sdk/AnalyticsParameters.h"

namespace platform {

class World;

// The event-analytics service: named events with ordered parameters, sent as
// they happen; Flush pushes out whatever the service still buffers.
class EventAnalytics : public WorldSystem {
 public:
  // The installed service, or a local one writing to the world's journal.
  [[nodiscard]] static EventAnalytics& Of(World& world);

  virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
  virtual void Flush() = 0;

  void Step(World&) override {}
};

}  // namespace platform
