#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

using AnalyticsValue = std::variant<int, float, bool, std::string>;

// An analytics event's parameters: string keys to values, kept in the order
// they were first added, since that order is part of what is reported.
class AnalyticsParameters {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  AnalyticsParameters() = default;
  AnalyticsParameters(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) Add(entry.first, entry.second);
  }

  // A key added again keeps its place and takes the new value.
  AnalyticsParameters& Add(std::string_view key, AnalyticsValue value);

  [[nodiscard]] const std::vector<Entry>& Entries() const noexcept { return entries_; }
  [[nodiscard]] bool Empty() const noexcept { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace platform
