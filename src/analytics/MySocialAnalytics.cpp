/*
 * Brings up the social service on creation by one of two paths: if it is already initialised the
 * app is activated at once, otherwise initialisation is requested and InitCallback does the
 * activation.
 */
#include "analytics/MySocialAnalytics.h"

#include "platform/core/Handle.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/sdk/SocialService.h"

namespace Tarnwick::Scripts::MyAnalytics {

void MySocialAnalytics::OnCreated() {
  platform::SocialService& social = platform::SocialService::Of(GetWorld());
  if (social.IsInitialised()) {
    social.ActivateApp();
    return;
  }
  // The service only calls back while this component is still there.
  social.Initialise(*this, [self = platform::Handle<MySocialAnalytics>(this)] { self->InitCallback(); });
}

void MySocialAnalytics::InitCallback() {
  platform::SocialService& social = platform::SocialService::Of(GetWorld());
  // Being called back does not mean success, so the service is asked again before the activation
  // is recorded.
  if (social.IsInitialised()) {
    social.ActivateApp();
    GetWorld().GetLog().Info("Analytics - social SDK initialised");
  } else {
    GetWorld().GetLog().Warn(
        "Analytics - social SDK initialisation failed; app events are still sent to it, which may drop them");
  }
}

}  // namespace Tarnwick::Scripts::MyAnalytics
