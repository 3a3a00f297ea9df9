#pragma once

#include "platform/sdk/DeviceServices.h"

namespace platform {

// The device services on this machine. Reachability is a setting
// ("network.reachable", default true), so a run can play the game offline
// without pulling a cable; quitting ends the run after this frame.
class LocalDeviceServices final : public DeviceServices {
 public:
  static constexpr const char* kReachableSetting = "network.reachable";

  explicit LocalDeviceServices(World& world);

  [[nodiscard]] bool NetworkReachable() const override { return reachable_; }
  void SetNetworkReachable(bool reachable) noexcept { reachable_ = reachable; }
  void Quit() override;

 private:
  World& world_;
  bool reachable_;
};

}  // namespace platform
