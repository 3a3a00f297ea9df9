#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/haptics/Haptics.h"
#include "platform/haptics/RumbleDevice.h"

namespace platform {

// Haptics on this machine: each kind is a rumble of its own strength and
// length on the device, if there is one. A rumble motor is a plain vibration
// already, so every kind is felt on it whatever the fallback flag says; the
// flag only matters on a device with a haptic engine that lacks the kind.
class LocalHaptics final : public Haptics {
 public:
  struct Pulse {
    float strength;
    std::uint32_t milliseconds;
  };
  [[nodiscard]] static Pulse PulseOf(HapticKind kind) noexcept;

  // With no device, requests are recorded and nothing is felt.
  explicit LocalHaptics(World& world, std::unique_ptr<RumbleDevice> device = nullptr) noexcept
      : Haptics(world), device_(std::move(device)) {}

 protected:
  bool Perform(HapticKind kind, bool vibrationFallback) override;

 private:
  std::unique_ptr<RumbleDevice> device_;
};

}  // namespace platform
