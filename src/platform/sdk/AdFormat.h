#pragma once

#include <string_view>

namespace platform {

// The full-screen ad kinds of the mediation network.
enum class AdFormat { Interstitial, Rewarded };

[[nodiscard]] constexpr std::string_view NameOf(AdFormat format) noexcept {
  return format == AdFormat::Interstitial ? "Interstitial" : "Rewarded";
}

}  // namespace platform
