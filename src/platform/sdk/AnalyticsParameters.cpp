/*
 * Keeps keys unique by a linear search that leaves first-added order alone: adding "a", "b", then
 * "a" again changes only the first entry's value.
 */
#include "platform/sdk/AnalyticsParameters.h"

#include <algorithm>

namespace platform {

AnalyticsParameters& AnalyticsParameters::Add(std::string_view key, AnalyticsValue value) {
  const auto existing =
      std::find_if(entries_.begin(), entries_.end(), [key](const Entry& entry) { return entry.first == key; });
  if (existing != entries_.end()) {
    existing->second = std::move(value);
  } else {
    entries_.emplace_back(std::string(key), std::move(value));
  }
  return *this;
}

}  // namespace platform
