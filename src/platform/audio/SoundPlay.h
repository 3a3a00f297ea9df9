#pragma once

namespace platform {

// How one sound is played.
struct SoundPlay {
  // 0 to 1 (default 1), on top of the sound's own volume.
  float volume = 1.0f;
  // Rate of playing: 2 an octave up and half as long (default 1).
  float pitch = 1.0f;
  // Sounds of the world slow down and fall back under the game's slow motion;
  // the interface's (a button's click, a countdown's tick) keep their pace.
  bool followsTime = true;
};

}  // namespace platform
