#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/audio/SoundLayer.h"

namespace platform {

// A sound as its file describes it: layers mixed together, at one volume.
struct SoundDescription {
  std::vector<SoundLayer> layers;
  // Level of the whole sound, 0 to 1 (default 1).
  float volume = 1.0f;
  // Seeds the noise, so a sound comes out the same on every start (default 1).
  std::uint32_t seed = 1;

  // Seconds from the trigger to the last layer's end.
  [[nodiscard]] float Duration() const noexcept {
    float end = 0.0f;
    for (const SoundLayer& layer : layers) end = std::max(end, layer.End());
    return end;
  }
};

}  // namespace platform
