#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

// Mixes the playing voices into interleaved stereo. A voice reads its mono
// samples at its own rate (its pitch), and the voices that follow the game's
// time are read slower and quieter while it runs slow; those two factors
// glide across each mixed block, so a change of pace never clicks.
class Mixer {
 public:
  // Voices at once; a new one takes the place of the oldest beyond this.
  static constexpr std::size_t kVoices = 32;

  struct Start {
    std::shared_ptr<const std::vector<float>> samples;
    float volume = 1.0f;
    // Rate of reading the samples: 2 is an octave up and half as long.
    float pitch = 1.0f;
    // -1 left to 1 right.
    float pan = 0.0f;
    bool followsTime = true;
  };

  void Play(Start start);
  void StopAll() noexcept { voices_.clear(); }
  // Tempo (0 to 1, the reading rate) and gain of the voices that follow time,
  // reached by the end of the next block.
  void SetSlowMotion(float tempo, float gain) noexcept {
    tempoTarget_ = tempo;
    gainTarget_ = gain;
  }
  // Appends `frames` stereo frames to `out`, every sample within -1 to 1.
  void Mix(std::size_t frames, std::vector<float>& out);

 private:
  struct Voice {
    std::shared_ptr<const std::vector<float>> samples;
    double position = 0.0;
    float rate = 1.0f;
    float left = 1.0f;
    float right = 1.0f;
    bool followsTime = true;
  };

  std::vector<Voice> voices_;
  float tempo_ = 1.0f;
  float gain_ = 1.0f;
  float tempoTarget_ = 1.0f;
  float gainTarget_ = 1.0f;
};

}  // namespace platform
