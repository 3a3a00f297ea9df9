#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/sdk/AnalyticsJournal.h"

namespace analyticstest {

[[nodiscard]] inline const std::vector<std::string>& JournalLines(platform::World& world) {
  return platform::AnalyticsJournal::Of(world).MemoryLines();
}

// An event-analytics event of the journal: its name, and its parameters as
// one JSON object of key to value.
struct JournalEvent {
  std::string name;
  nlohmann::json parameters;
};

// The event-analytics events of journal lines, oldest first; the other services' lines are left out.
[[nodiscard]] inline std::vector<JournalEvent> EventsOf(const std::vector<std::string>& lines) {
  std::vector<JournalEvent> events;
  for (const std::string& line : lines) {
    const nlohmann::json event = nlohmann::json::parse(line);
    if (event["service"] != "events") continue;
    nlohmann::json parameters = nlohmann::json::object();
    for (const nlohmann::json& parameter : event["params"]) parameters[parameter[0].get<std::string>()] = parameter[2];
    events.push_back({event["name"].get<std::string>(), parameters});
  }
  return events;
}

// How many events of that name the journal holds.
[[nodiscard]] inline int EventCount(platform::World& world, std::string_view name) {
  int count = 0;
  for (const JournalEvent& event : EventsOf(JournalLines(world))) count += event.name == name ? 1 : 0;
  return count;
}

// The parameters of the newest event of that name. A missing event fails the test.
[[nodiscard]] inline nlohmann::json LastEventParameters(platform::World& world, std::string_view name) {
  const std::vector<JournalEvent> events = EventsOf(JournalLines(world));
  for (auto event = events.rbegin(); event != events.rend(); ++event) {
    if (event->name == name) return event->parameters;
  }
  ADD_FAILURE() << "no \"" << name << "\" event in the journal";
  return nlohmann::json::object();
}

}  // namespace analyticstest
