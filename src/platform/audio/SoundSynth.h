#pragma once

#include <vector>

#include "platform/audio/SoundDescription.h"

namespace platform {

// Renders a described sound into mono samples at kSampleRate, from its
// trigger to its last layer's end. The same description always gives the
// same samples: the noise comes from the description's own seed.
class SoundSynth {
 public:
  static constexpr int kSampleRate = 44100;

  [[nodiscard]] static std::vector<float> Render(const SoundDescription& sound);
};

}  // namespace platform
