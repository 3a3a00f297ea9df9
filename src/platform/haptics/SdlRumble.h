#pragma once

#include <memory>

#include "platform/haptics/RumbleDevice.h"

struct _SDL_Haptic;

namespace platform {

class Log;

// SDL's rumble on the first haptic device that offers it (on a phone, its
// vibrator). Owns SDL's haptic subsystem for as long as it lives.
class SdlRumble final : public RumbleDevice {
 public:
  // Null, with a log line, when no device offers rumble.
  [[nodiscard]] static std::unique_ptr<SdlRumble> OpenFirst(Log& log);
  ~SdlRumble() override;
  SdlRumble(const SdlRumble&) = delete;
  SdlRumble& operator=(const SdlRumble&) = delete;

  bool Rumble(float strength, std::uint32_t milliseconds) override;

 private:
  explicit SdlRumble(_SDL_Haptic* device) noexcept : device_(device) {}
  _SDL_Haptic* device_;
};

}  // namespace platform
