#include "platform/haptics/LocalHaptics.h"

namespace platform {

LocalHaptics::Pulse LocalHaptics::PulseOf(HapticKind kind) noexcept {
  // Taps are short and differ in strength; the two level-end patterns are
  // long enough to tell apart from any tap, and failure is the harsher.
  switch (kind) {
    case HapticKind::LightImpact: return {0.3f, 25};
    case HapticKind::MediumImpact: return {0.55f, 40};
    case HapticKind::HeavyImpact: return {0.9f, 60};
    case HapticKind::Success: return {0.6f, 150};
    case HapticKind::Failure: return {1.0f, 300};
  }
  return {0.0f, 0};
}

bool LocalHaptics::Perform(HapticKind kind, bool) {
  if (!device_) return false;
  const Pulse pulse = PulseOf(kind);
  return device_->Rumble(pulse.strength, pulse.milliseconds);
}

}  // namespace platform
