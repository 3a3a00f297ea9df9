#include "platform/sdk/LocalAttribution.h"

#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"
#include "platform/sdk/ServiceSettings.h"

namespace platform {

void LocalAttribution::Start(std::string_view developerKey, std::string_view callbackObjectName) {
  const ModuleLog log(world_.GetLog(), "attribution");
  if (started_) {
    log.Warn("already started; the second start is ignored");
    return;
  }
  if (developerKey.empty()) {
    // A machine without the key (a developer's, a test's) is not at fault: say it once, as news.
    if (!reportedNoKey_) log.Info("no developer key; tracking is not started (set it in the settings)");
    reportedNoKey_ = true;
    return;
  }
  if (developerKey != developerKey_) {
    log.Warn("started with key {} but the developer key set was {}", ServiceSettings::Masked(developerKey),
             ServiceSettings::Masked(developerKey_));
  }
  started_ = true;
  log.Info("started with key {}, conversions go to \"{}\"{}", ServiceSettings::Masked(developerKey), callbackObjectName,
           debugLogging_ ? ", debug logging on" : "");
}

}  // namespace platform
