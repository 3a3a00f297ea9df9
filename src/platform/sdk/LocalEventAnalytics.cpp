/*
 * Forwards each event, parameters included, to the world's shared journal under the service name
 * "events".
 */
#include "platform/sdk/LocalEventAnalytics.h"

#include "platform/core/World.h"
#include "platform/sdk/AnalyticsJournal.h"

namespace platform {

void LocalEventAnalytics::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
  AnalyticsJournal::Of(world_).Append("events", name, &parameters);
}

}  // namespace platform
