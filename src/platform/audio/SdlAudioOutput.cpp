/*
 * Opens the default sound device and feeds it blocks through SDL's queue. OpenDefault starts SDL's
 * audio subsystem before the device, and the destructor ends them in the reverse order; Write
 * queues a block unless too much is still waiting.
 */
#include "platform/audio/SdlAudioOutput.h"

#include <SDL.h>

#include "platform/audio/SoundSynth.h"
#include "platform/log/ModuleLog.h"

namespace platform {
namespace {

// About six frames at 60 a second: enough to ride out an uneven frame.
constexpr std::uint32_t kMostQueuedBytes = SoundSynth::kSampleRate / 10 * 2 * sizeof(float);

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::OpenDefault(Log& log) {
  const ModuleLog audio(log, "audio");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    audio.Info("SDL's audio is unavailable ({}); the game is silent", SDL_GetError());
    return nullptr;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = SoundSynth::kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  // No callback is set, so SDL plays from the queue; with no changes allowed, it converts from
  // this format if the device needs another.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) {
    audio.Info("no sound device can be opened ({}); the game is silent", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens a device paused.
  SDL_PauseAudioDevice(device, 0);
  audio.Info("sound on \"{}\"", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "unnamed driver");
  return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device));
}

SdlAudioOutput::~SdlAudioOutput() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Write(std::span<const float> stereo) {
  // The limit is 35280 bytes, a tenth of a second; beyond it the whole block is dropped.
  if (SDL_GetQueuedAudioSize(device_) > kMostQueuedBytes) return;
  SDL_QueueAudio(device_, stereo.data(), static_cast<std::uint32_t>(stereo.size_bytes()));
}

}  // namespace platform
