#pragma once

#include <functional>
#include <vector>

#include "platform/sdk/SocialService.h"

namespace platform {

// The social service on this machine. Initialisation always succeeds and
// finishes at the next frame's service step, so callers meet the same
// "later, on the main thread" a phone's service gives them. App events are
// lines of the world's analytics journal; activations are log lines.
class LocalSocialService final : public SocialService {
 public:
  explicit LocalSocialService(World& world) noexcept : world_(world) {}

  void Initialise(Handle<Component> owner, std::function<void()> done) override;
  [[nodiscard]] bool IsInitialised() const override { return initialised_; }
  void ActivateApp() override;
  void LogAppEvent(std::string_view name) override;

  void Step(World& world) override;

 private:
  struct Waiting {
    Handle<Component> owner;
    std::function<void()> done;
  };

  World& world_;
  std::vector<Waiting> waiting_;
  bool initialised_ = false;
};

}  // namespace platform
