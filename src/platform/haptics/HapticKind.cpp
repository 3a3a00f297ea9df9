/*
 * Gives each haptic kind a fixed text; the views point to string literals, so they stay valid for
 * the whole run.
 */
#include "platform/haptics/HapticKind.h"

namespace platform {

std::string_view HapticKindName(HapticKind kind) noexcept {
  switch (kind) {
    case HapticKind::LightImpact: return "light impact";
    case HapticKind::MediumImpact: return "medium impact";
    case HapticKind::HeavyImpact: return "heavy impact";
    case HapticKind::Success: return "success";
    case HapticKind::Failure: return "failure";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

}  // namespace platform
