#pragma once

#include <string>
#include <string_view>

#include "platform/core/WorldSystem.h"

namespace platform {

class World;

// The install-attribution service: given the developer key, it starts
// tracking and reports conversions to a named scene object.
class AttributionService : public WorldSystem {
 public:
  // The installed service, or a local one that records its start in the log.
  [[nodiscard]] static AttributionService& Of(World& world);

  virtual void SetDeveloperKey(std::string_view key) = 0;
  virtual void SetDebugLogging(bool enabled) = 0;
  virtual void Start(std::string_view developerKey, std::string_view callbackObjectName) = 0;
  [[nodiscard]] virtual bool Started() const = 0;

  void Step(World&) override {}
};

}  // namespace platform
