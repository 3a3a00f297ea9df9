#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/audio/SoundFile.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/LoadError.h"
#include "platform/core/SceneSource.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"

namespace platform {
namespace {

// A time scale below this is slow motion; a game that only eases its pace sounds as it always does.
constexpr float kSlowMotionBelow = 0.25f;
// At a standstill, the world's sounds play at this share of their pace and level.
constexpr float kSlowestTempo = 0.5f;
constexpr float kSlowestGain = 0.4f;
// Nearer than this a sound is at full level; further, it falls with distance to kFarthestGain.
constexpr float kNearDistance = 15.0f;
constexpr float kFarthestGain = 0.35f;
// How far a sound at the listener's very side leans to that ear.
constexpr float kWidestPan = 0.8f;

}  // namespace

Audio& Audio::Of(World& world) { return world.SystemOf<Audio>(FrameStage::Render); }

void Audio::Play(std::string_view sound, const SoundPlay& how) { Start(sound, how, how.volume, 0.0f); }

void Audio::PlayAt(std::string_view sound, glm::vec3 position, const SoundPlay& how) {
  const std::optional<Listener> listener = listenerFinder_ ? listenerFinder_(world_) : std::nullopt;
  if (!listener) {
    Start(sound, how, how.volume, 0.0f);
    return;
  }
  const glm::vec3 away = position - listener->position;
  const float distance = glm::length(away);
  const float gain = std::clamp(kNearDistance / std::max(distance, kNearDistance), kFarthestGain, 1.0f);
  const float pan = distance > 1e-4f ? glm::dot(away / distance, glm::normalize(listener->right)) * kWidestPan : 0.0f;
  Start(sound, how, how.volume * gain, pan);
}

void Audio::Start(std::string_view sound, const SoundPlay& how, float volume, float pan) {
  if (!enabled_) return;
  if (plays_.size() == kRecordedPlays) plays_.pop_front();
  plays_.push_back({.sound = std::string(sound), .gameTime = world_.GetTime().GameTime()});
  mixer_.Play(
      {.samples = Samples(sound), .volume = volume, .pitch = how.pitch, .pan = pan, .followsTime = how.followsTime});
}

std::shared_ptr<const std::vector<float>> Audio::Samples(std::string_view sound) {
  if (const auto known = sounds_.find(sound); known != sounds_.end()) return known->second;
  const std::string relative = "sounds/" + std::string(sound) + ".json";
  std::shared_ptr<const std::vector<float>> samples;
  // Asset folders without the game's sounds (a test's) leave them silent without a word; a scene that names a
  // sound file that is not there fails its load instead.
  const SceneSource* source = world_.GetSceneSource();
  if (const auto file = source ? source->FindAsset(relative) : std::nullopt) {
    try {
      samples = std::make_shared<const std::vector<float>>(SoundSynth::Render(SoundFile::Read(*file, relative)));
    } catch (const LoadError& error) {
      ModuleLog(world_.GetLog(), "audio").Error("{}; the sound \"{}\" stays silent", error.what(), sound);
    }
  }
  sounds_.emplace(std::string(sound), samples);
  return samples;
}

void Audio::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) mixer_.StopAll();
}

void Audio::Step(World& world) {
  const Time& time = world.GetTime();
  const float slowness = std::clamp(time.TimeScale() / kSlowMotionBelow, 0.0f, 1.0f);
  mixer_.SetSlowMotion(kSlowestTempo + (1.0f - kSlowestTempo) * slowness,
                       kSlowestGain + (1.0f - kSlowestGain) * slowness);
  // Counted from the real time so far, so frames of any length add up to the right number of samples.
  const auto due = static_cast<std::int64_t>(std::llround(time.RealTime() * SoundSynth::kSampleRate));
  const std::int64_t frames = std::max<std::int64_t>(due - framesMixed_, 0);
  block_.clear();
  mixer_.Mix(static_cast<std::size_t>(frames), block_);
  framesMixed_ += frames;
  for (const std::unique_ptr<AudioOutput>& output : outputs_) output->Write(block_);
}

}  // namespace platform
