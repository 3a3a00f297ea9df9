#pragma once

#include "platform/sdk/EventAnalytics.h"

namespace platform {

// Event analytics on this machine: every event is a line of the world's
// analytics journal, written and flushed at once, so there is never anything
// left to flush.
class LocalEventAnalytics final : public EventAnalytics {
 public:
  explicit LocalEventAnalytics(World& world) noexcept : world_(world) {}

  void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override;
  void Flush() override {}

 private:
  World& world_;
};

}  // namespace platform
