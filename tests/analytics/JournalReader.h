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

// The parameters of the newest event-analytics event of that name, as one
// JSON object of key to value. A missing event fails the test.
[[nodiscard]] inline nlohmann::json LastEventParameters(platform::World& world, std::string_view name) {
  const std::vector<std::string>& lines = JournalLines(world);
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    const nlohmann::json event = nlohmann::json::parse(*line);
    if (event["service"] != "events" || event["name"] != name) continue;
    nlohmann::json parameters = nlohmann::json::object();
    for (const nlohmann::json& parameter : event["params"]) parameters[parameter[0].get<std::string>()] = parameter[2];
    return parameters;
  }
  ADD_FAILURE() << "no \"" << name << "\" event in the journal";
  return nlohmann::json::object();
}

}  // namespace analyticstest
