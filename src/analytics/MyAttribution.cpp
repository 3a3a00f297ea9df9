/*
 * Reads the developer key on creation and, unless remoteConfig leaves the start to an outside call
 * of Init, starts the attribution service on the first frame. Init needs OnCreated to have run, or
 * devKey is still empty.
 */
#include "analytics/MyAttribution.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/ServiceSettings.h"

namespace Tarnwick::Scripts::MyAnalytics {

void MyAttribution::OnCreated() { devKey = platform::ServiceSettings::Of(GetWorld()).TextOr(kDevKeySetting, ""); }

void MyAttribution::OnFirstFrame() {
  if (!remoteConfig) Init();
}

void MyAttribution::Init() {
  platform::AttributionService& attribution = platform::AttributionService::Of(GetWorld());
  attribution.SetDeveloperKey(devKey);
  attribution.SetDebugLogging(isDebug);
  attribution.Start(devKey, GetGameObject().Name());
}

}  // namespace Tarnwick::Scripts::MyAnalytics
