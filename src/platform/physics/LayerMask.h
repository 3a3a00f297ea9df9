#pragma once

#include <cstdint>

namespace platform {

// A set of object layers (0..31), one bit each, as ray casts select them.
using LayerMask = std::uint32_t;

constexpr LayerMask LayerBit(int layer) noexcept { return LayerMask{1} << layer; }

constexpr LayerMask kAllLayers = ~LayerMask{0};
// Layer 2 is the one ray casts skip unless asked for it.
constexpr int kIgnoreRaycastLayer = 2;
constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~LayerBit(kIgnoreRaycastLayer);

}  // namespace platform
