#pragma once

#include <string>

#include "platform/sdk/AttributionService.h"

namespace platform {

// Attribution on this machine: nothing is tracked; the start is a log line
// that shows no more of the key than its last four characters. A second start
// is logged and ignored, as it would be by a real service. Without a key the
// service is simply not configured, which is said once, at info level.
class LocalAttribution final : public AttributionService {
 public:
  explicit LocalAttribution(World& world) noexcept : world_(world) {}

  void SetDeveloperKey(std::string_view key) override { developerKey_ = key; }
  void SetDebugLogging(bool enabled) override { debugLogging_ = enabled; }
  void Start(std::string_view developerKey, std::string_view callbackObjectName) override;
  [[nodiscard]] bool Started() const override { return started_; }

 private:
  World& world_;
  std::string developerKey_;
  bool debugLogging_ = false;
  bool started_ = false;
  bool reportedNoKey_ = false;
};

}  // namespace platform
