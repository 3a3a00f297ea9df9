/*
 * Queues initialisation callbacks and runs them from Step in order of arrival, while app events go
 * straight to the journal without parameters.
 */
#include "platform/sdk/LocalSocialService.h"

#include <utility>

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"
#include "platform/sdk/AnalyticsJournal.h"

namespace platform {

void LocalSocialService::Initialise(Handle<Component> owner, std::function<void()> done) {
  waiting_.push_back({std::move(owner), std::move(done)});
}

void LocalSocialService::ActivateApp() { ModuleLog(world_.GetLog(), "social").Info("app activated"); }

void LocalSocialService::LogAppEvent(std::string_view name) {
  AnalyticsJournal::Of(world_).Append("social", name, nullptr);
}

void LocalSocialService::Step(World&) {
  if (waiting_.empty()) return;
  // Set before the callbacks run, so one that asks IsInitialised gets true.
  initialised_ = true;
  // A completion may start another initialisation; that one waits for the next step.
  for (Waiting& waiting : std::exchange(waiting_, {})) {
    // A callback is dropped if its owner has gone since it was queued.
    if (waiting.owner && !waiting.owner->IsBeingDestroyed()) waiting.done();
  }
}

}  // namespace platform
