#pragma once

#include <string_view>

namespace platform {

// The one-shot feedback the game asks for: three strengths of a tap, and the
// two patterns that close a level.
enum class HapticKind { LightImpact, MediumImpact, HeavyImpact, Success, Failure };

// "light impact", "success" and so on: for the log and the debug inspector.
[[nodiscard]] std::string_view HapticKindName(HapticKind kind) noexcept;

}  // namespace platform
