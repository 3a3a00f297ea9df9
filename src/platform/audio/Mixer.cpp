/*
 * Sums the playing voices into stereo blocks. Play turns a request into a voice with fixed left
 * and right gains; Mix adds the voices' next samples to the output, drops the voices that ran out
 * and bends the finished sum into range. The slow-motion factors start each block where the last
 * one ended, so a new target is heard from the next Mix on.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace platform {
namespace {

// Loud sounds played together stack past full scale; above
// this level the sum bends smoothly towards 1 instead of clipping.
constexpr float kKnee = 0.8f;

float Limit(float sample) {
  const float size = std::abs(sample);
  if (size <= kKnee) return sample;
  // The curve leaves the knee with slope 1, so the join has no corner: a sum of 1.2 gives 0.8 +
  // 0.2 * tanh(2), about 0.99.
  const float bent = kKnee + (1.0f - kKnee) * std::tanh((size - kKnee) / (1.0f - kKnee));
  return std::copysign(bent, sample);
}

// Linear interpolation between two neighbouring samples.
float Read(const std::vector<float>& samples, double position) {
  const auto index = static_cast<std::size_t>(position);
  const auto fraction = static_cast<float>(position - static_cast<double>(index));
  // After the last sample comes silence. The position must lie inside the samples, which Mix's
  // loop condition ensures.
  const float next = index + 1 < samples.size() ? samples[index + 1] : 0.0f;
  return samples[index] + (next - samples[index]) * fraction;
}

}  // namespace

void Mixer::Play(Start start) {
  if (!start.samples || start.samples->empty()) return;
  // Voices are appended, so the first is the oldest.
  if (voices_.size() == kVoices) voices_.erase(voices_.begin());
  // Equal power: a sound in the middle is as loud as one at either side.
  const float angle = (std::clamp(start.pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
  // At pan 0 both gains equal the volume; at pan 1 the right is 1.41 times it and the left about
  // 0.
  voices_.push_back({.samples = std::move(start.samples),
                     .rate = start.pitch,
                     .left = start.volume * std::cos(angle) * std::numbers::sqrt2_v<float>,
                     .right = start.volume * std::sin(angle) * std::numbers::sqrt2_v<float>,
                     .followsTime = start.followsTime});
}

void Mixer::Mix(std::size_t frames, std::vector<float>& out) {
  const std::size_t first = out.size();
  out.resize(first + 2 * frames, 0.0f);
  const float tempoStep = frames == 0 ? 0.0f : (tempoTarget_ - tempo_) / static_cast<float>(frames);
  const float gainStep = frames == 0 ? 0.0f : (gainTarget_ - gain_) / static_cast<float>(frames);
  for (Voice& voice : voices_) {
    const std::vector<float>& samples = *voice.samples;
    for (std::size_t frame = 0; frame < frames && voice.position < static_cast<double>(samples.size()); ++frame) {
      const auto along = static_cast<float>(frame);
      const float tempo = voice.followsTime ? tempo_ + tempoStep * along : 1.0f;
      const float gain = voice.followsTime ? gain_ + gainStep * along : 1.0f;
      const float sample = Read(samples, voice.position) * gain;
      out[first + 2 * frame] += sample * voice.left;
      out[first + 2 * frame + 1] += sample * voice.right;
      // Pitch 2 at tempo 0.5 moves on one sample a frame.
      voice.position += static_cast<double>(voice.rate * tempo);
    }
  }
  std::erase_if(voices_,
                [](const Voice& voice) { return voice.position >= static_cast<double>(voice.samples->size()); });
  tempo_ = tempoTarget_;
  gain_ = gainTarget_;
  // Limited once all voices are summed, and only over the part this call appended.
  for (std::size_t i = first; i < out.size(); ++i) out[i] = Limit(out[i]);
}

}  // namespace platform
