#pragma once

#include <span>

namespace platform {

// Where the mix goes, block by block: interleaved stereo at
// SoundSynth::kSampleRate, every sample within -1 to 1.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void Write(std::span<const float> stereo) = 0;
};

}  // namespace platform
