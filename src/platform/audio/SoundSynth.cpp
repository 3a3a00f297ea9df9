/*
 * Renders a sound by adding its layers, one after another, into a single mono buffer. Each layer
 * runs its oscillator through the low-pass, then the high-pass, then the envelope. All layers draw
 * from one noise generator, so the order of noise layers affects the samples. The sum is not
 * limited here and can pass 1.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

namespace platform {
namespace {

constexpr float kSampleSeconds = 1.0f / static_cast<float>(SoundSynth::kSampleRate);

// The level of a layer `t` seconds after its start.
float Envelope(const SoundLayer& layer, float t) {
  // A stage of 0 seconds is skipped by its comparison, so it never divides by zero.
  if (t < layer.attack) return t / layer.attack;
  t -= layer.attack;
  // With punch 1 the level jumps to 2 as the sustain starts and falls to 1 by its end, where the
  // decay takes over.
  if (t < layer.sustain) return 1.0f + layer.punch * (1.0f - t / layer.sustain);
  t -= layer.sustain;
  if (t < layer.decay) return 1.0f - t / layer.decay;
  return 0.0f;
}

// xorshift32: small, and the same on every machine.
class Noise {
 public:
  // Xorshift never leaves a state of 0, so that seed is replaced.
  explicit Noise(std::uint32_t seed) noexcept : state_(seed == 0 ? 0x9E3779B9u : seed) {}
  float Next() noexcept {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// The phase is the share of the cycle done, from 0 up to 1.
float Oscillator(Waveform wave, float phase, float duty, Noise& noise) {
  switch (wave) {
    case Waveform::Sine:
      return std::sin(2.0f * std::numbers::pi_v<float> * phase);
    case Waveform::Square:
      return phase < duty ? 1.0f : -1.0f;
    case Waveform::Saw:
      return 2.0f * phase - 1.0f;
    case Waveform::Triangle:
      return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Waveform::Noise:
      return noise.Next();
  }
  return 0.0f;
}

// The share of the way a one-pole filter moves each sample towards its input.
float PoleFactor(float cutoff) {
  // A cut-off of 1000 Hz gives about 0.13; higher cut-offs come nearer to 1, which follows the
  // input at once.
  return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff * kSampleSeconds);
}

void RenderLayer(const SoundLayer& layer, float volume, Noise& noise, std::vector<float>& samples) {
  const auto first = static_cast<std::size_t>(std::lround(layer.delay * SoundSynth::kSampleRate));
  const auto count =
      static_cast<std::size_t>(std::lround((layer.attack + layer.sustain + layer.decay) * SoundSynth::kSampleRate));
  // Without a low-pass, factor 1 passes the input unchanged; without a high-pass, factor 0 keeps
  // the part to subtract at 0.
  const float lowFactor = layer.lowPass > 0.0f ? PoleFactor(layer.lowPass) : 1.0f;
  const float highFactor = layer.highPass > 0.0f ? PoleFactor(layer.highPass) : 0.0f;
  float phase = 0.0f;
  float low = 0.0f;
  float lowOfHigh = 0.0f;
  // Delay and length are rounded apart from the total, so a layer could overrun the buffer by a
  // sample without the second test.
  for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
    const float t = static_cast<float>(i) * kSampleSeconds;
    const float frequency = std::min(layer.frequency * std::exp2(layer.slide * t), 20000.0f);
    // Adding up steps keeps the wave continuous while the pitch slides.
    phase += frequency * kSampleSeconds;
    phase -= std::floor(phase);
    low += lowFactor * (Oscillator(layer.wave, phase, layer.duty, noise) - low);
    // The high-pass is what remains once the slow part of the signal is taken away.
    lowOfHigh += highFactor * (low - lowOfHigh);
    samples[first + i] += (low - lowOfHigh) * Envelope(layer, t) * layer.volume * volume;
  }
}

}  // namespace

std::vector<float> SoundSynth::Render(const SoundDescription& sound) {
  std::vector<float> samples(static_cast<std::size_t>(std::lround(sound.Duration() * kSampleRate)), 0.0f);
  Noise noise(sound.seed);
  for (const SoundLayer& layer : sound.layers) RenderLayer(layer, sound.volume, noise, samples);
  return samples;
}

}  // namespace platform
