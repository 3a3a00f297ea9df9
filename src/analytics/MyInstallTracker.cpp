/*
 * Fills publisherKey from the service settings once, on creation; nothing here passes it on.
 */
#include "analytics/MyInstallTracker.h"

#include "platform/core/World.h"
#include "platform/sdk/ServiceSettings.h"

namespace Tarnwick::Scripts::MyAnalytics {

void MyInstallTracker::OnCreated() {
  publisherKey = platform::ServiceSettings::Of(GetWorld()).TextOr(kPublisherKeySetting, "");
}

}  // namespace Tarnwick::Scripts::MyAnalytics
