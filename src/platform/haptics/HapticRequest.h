#pragma once

#include "platform/haptics/HapticKind.h"

namespace platform {

// One request for feedback, as the game made it.
struct HapticRequest {
  HapticKind kind = HapticKind::LightImpact;
  // Asked for a plain vibration where the device has no haptic engine.
  bool vibrationFallback = false;
  // Game seconds since the world began.
  double gameTime = 0.0;
  // False when the switch was off, or the device could not give this kind.
  bool felt = false;
};

}  // namespace platform
