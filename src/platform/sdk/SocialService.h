#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/WorldSystem.h"

namespace platform {

class Component;
class World;

// The social service: it is initialised once, records app activations and
// takes named app events without parameters.
class SocialService : public WorldSystem {
 public:
  // The installed service, or a local one writing to the world's journal.
  [[nodiscard]] static SocialService& Of(World& world);

  // Starts initialisation; `done` runs once it has finished, successfully or
  // not (IsInitialised tells which), unless `owner` is gone or going by then.
  virtual void Initialise(Handle<Component> owner, std::function<void()> done) = 0;
  [[nodiscard]] virtual bool IsInitialised() const = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(std::string_view name) = 0;
};

}  // namespace platform
