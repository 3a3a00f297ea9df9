/*
 * Tries SDL's haptic devices in index order and keeps the first that can play a rumble. Once the
 * haptic subsystem has started, one matching quit follows: here when no device qualifies,
 * otherwise in the destructor of the returned object.
 */
#include "platform/haptics/SdlRumble.h"

#include <SDL.h>

#include "platform/log/ModuleLog.h"

namespace platform {

std::unique_ptr<SdlRumble> SdlRumble::OpenFirst(Log& log) {
  const ModuleLog haptics(log, "haptics");
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    haptics.Info("SDL's haptic subsystem is unavailable ({}); feedback is recorded only", SDL_GetError());
    return nullptr;
  }
  for (int index = 0; index < SDL_NumHaptics(); ++index) {
    SDL_Haptic* device = SDL_HapticOpen(index);
    if (device == nullptr) continue;
    if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
      haptics.Info("rumble on \"{}\"", SDL_HapticName(index) ? SDL_HapticName(index) : "unnamed device");
      return std::unique_ptr<SdlRumble>(new SdlRumble(device));
    }
    // Opened but unable to rumble, so it is released before the next index is tried.
    SDL_HapticClose(device);
  }
  haptics.Info("no device offers rumble; feedback is recorded only");
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  return nullptr;
}

SdlRumble::~SdlRumble() {
  // The device is closed first, while the subsystem it belongs to is still running.
  SDL_HapticClose(device_);
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool SdlRumble::Rumble(float strength, std::uint32_t milliseconds) {
  return SDL_HapticRumblePlay(device_, strength, milliseconds) == 0;
}

}  // namespace platform
