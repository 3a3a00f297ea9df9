/*
 * Reads the reachability setting once, at construction, so later changes come only through
 * SetNetworkReachable; Quit logs the request and hands it to the world.
 */
#include "platform/sdk/LocalDeviceServices.h"

#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"
#include "platform/sdk/ServiceSettings.h"

namespace platform {

LocalDeviceServices::LocalDeviceServices(World& world)
    : world_(world), reachable_(ServiceSettings::Of(world).FlagOr(kReachableSetting, true)) {}

void LocalDeviceServices::Quit() {
  ModuleLog(world_.GetLog(), "device").Info("quit requested");
  world_.RequestQuit();
}

}  // namespace platform
