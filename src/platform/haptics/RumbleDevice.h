#pragma once

#include <cstdint>

namespace platform {

// A motor that shakes the device for a while: a phone's vibrator or a game
// controller's rumble.
class RumbleDevice {
 public:
  virtual ~RumbleDevice() = default;
  // strength in [0, 1]; false when the device refused.
  virtual bool Rumble(float strength, std::uint32_t milliseconds) = 0;
};

}  // namespace platform
