#pragma once

#include "platform/core/WorldSystem.h"

namespace platform {

class World;

// What the game asks of the device itself: whether the network can be
// reached, and to quit the application.
class DeviceServices : public WorldSystem {
 public:
  // The installed services, or local ones: reachable, and quitting ends the run.
  [[nodiscard]] static DeviceServices& Of(World& world);

  [[nodiscard]] virtual bool NetworkReachable() const = 0;
  virtual void Quit() = 0;

  void Step(World&) override {}
};

}  // namespace platform
