#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/Listener.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundPlay.h"
#include "platform/core/WorldSystem.h"

namespace platform {

class World;

// A world's sound: named sounds (sounds/<name>.json, synthesised on first
// use or when the program loads them all at start) played by a mixer that
// advances with the frames, by each frame's real time, into every output
// the program added (the speakers, a WAV file) or into nothing. A headless
// run therefore mixes the same samples at the same frames every time.
//
// While game time runs at less than a quarter of its pace (slow motion), the
// sounds of the world slow down with it and fall back; the interface's keep
// their pace and level. A gentler slowing leaves every sound as it is.
//
// The listener is found through a function the program gives, since the
// cameras are drawn by a layer above this one.
class Audio final : public WorldSystem {
 public:
  using ListenerFinder = std::function<std::optional<Listener>(const World&)>;
  struct Played {
    std::string sound;
    double gameTime = 0.0;
  };
  // How many of the latest plays are kept.
  static constexpr std::size_t kRecordedPlays = 32;

  explicit Audio(World& world) noexcept : world_(world) {}
  [[nodiscard]] static Audio& Of(World& world);

  void Play(std::string_view sound, const SoundPlay& how = {});
  // Panned and softened by where it is from the listener.
  void PlayAt(std::string_view sound, glm::vec3 position, const SoundPlay& how = {});
  // The rendered samples of a sound, made once; null when the asset folders
  // have no file for it, or (with a log line the first time) its file has a fault.
  [[nodiscard]] std::shared_ptr<const std::vector<float>> Samples(std::string_view sound);

  // On at start. Off, nothing plays and what was playing stops; the mix goes
  // on in silence, so a WAV file keeps its time.
  void SetEnabled(bool enabled);
  [[nodiscard]] bool Enabled() const noexcept { return enabled_; }

  void AddOutput(std::unique_ptr<AudioOutput> output) { outputs_.push_back(std::move(output)); }
  void SetListenerFinder(ListenerFinder finder) { listenerFinder_ = std::move(finder); }

  // Stereo frames mixed since the world began.
  [[nodiscard]] std::int64_t FramesMixed() const noexcept { return framesMixed_; }
  // The latest sounds asked for while the sound was on, oldest first.
  [[nodiscard]] const std::deque<Played>& Plays() const noexcept { return plays_; }

  void Step(World& world) override;

 private:
  void Start(std::string_view sound, const SoundPlay& how, float volume, float pan);

  World& world_;
  Mixer mixer_;
  std::map<std::string, std::shared_ptr<const std::vector<float>>, std::less<>> sounds_;
  std::vector<std::unique_ptr<AudioOutput>> outputs_;
  ListenerFinder listenerFinder_;
  std::deque<Played> plays_;
  std::vector<float> block_;
  std::int64_t framesMixed_ = 0;
  bool enabled_ = true;
};

}  // namespace platform
