#include "platform/haptics/SdlRumble.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace platform {

std::unique_ptr<SdlRumble> SdlRumble::OpenFirst(Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    log.Info("haptics: SDL's haptic subsystem is unavailable ({}); feedback is recorded only", SDL_GetError());
    return nullptr;
  }
  for (int index = 0; index < SDL_NumHaptics(); ++index) {
    SDL_Haptic* device = SDL_HapticOpen(index);
    if (device == nullptr) continue;
    if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
      log.Info("haptics: rumble on \"{}\"", SDL_HapticName(index) ? SDL_HapticName(index) : "unnamed device");
      return std::unique_ptr<SdlRumble>(new SdlRumble(device));
    }
    SDL_HapticClose(device);
  }
  log.Info("haptics: no device offers rumble; feedback is recorded only");
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  return nullptr;
}

SdlRumble::~SdlRumble() {
  SDL_HapticClose(device_);
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool SdlRumble::Rumble(float strength, std::uint32_t milliseconds) {
  return SDL_HapticRumblePlay(device_, strength, milliseconds) == 0;
}

}  // namespace platform
