#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio/AudioOutput.h"

namespace platform {

class Log;

// The device's speakers through SDL's audio queue. The game mixes each frame
// as it runs; a queue longer than a few frames is let drain instead of grown,
// so the sound never falls behind the picture.
class SdlAudioOutput final : public AudioOutput {
 public:
  // Null, with a log line, when no device can be opened.
  [[nodiscard]] static std::unique_ptr<SdlAudioOutput> OpenDefault(Log& log);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void Write(std::span<const float> stereo) override;

 private:
  explicit SdlAudioOutput(std::uint32_t device) noexcept : device_(device) {}
  std::uint32_t device_;
};

}  // namespace platform
