#pragma once

namespace platform {

// What a layer's oscillator draws; noise is white, shaped by the filters.
enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// One voice of a synthesised sound: an oscillator (or noise) under an
// attack-sustain-decay envelope, its pitch sliding, through a low-pass and a
// high-pass filter. A sound is a few of these side by side or one after
// another (a fanfare's notes are layers with delays).
struct SoundLayer {
  Waveform wave = Waveform::Square;
  // Hz at the layer's start, 20 to 20000 (default 440); noise ignores it.
  float frequency = 440.0f;
  // Octaves per second the pitch moves, -40 to 40 (default 0; negative falls).
  float slide = 0.0f;
  // Square only: the share of each cycle spent high, 0.05 to 0.95 (default 0.5).
  float duty = 0.5f;
  // Seconds from the sound's trigger to this layer's start, 0 to 10 (default 0).
  float delay = 0.0f;
  // Seconds the level rises from silence, 0 to 10 (default 0.005).
  float attack = 0.005f;
  // Seconds the level holds, 0 to 10 (default 0.05).
  float sustain = 0.05f;
  // Seconds the level falls back to silence, 0 to 10 (default 0.1).
  float decay = 0.1f;
  // Extra level at the start of the sustain, fading over it, 0 to 4 (default 0): the snap of a hit.
  float punch = 0.0f;
  // Cut-off of the low-pass filter in Hz, 0 (none, the default) or 20 to 20000.
  float lowPass = 0.0f;
  // Cut-off of the high-pass filter in Hz, 0 (none, the default) or 20 to 20000.
  float highPass = 0.0f;
  // Level of the layer, 0 to 1 (default 0.5).
  float volume = 0.5f;

  // Seconds from the trigger to the layer's last sample.
  [[nodiscard]] float End() const noexcept { return delay + attack + sustain + decay; }
};

}  // namespace platform
