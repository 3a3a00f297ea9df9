#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "platform/audio/AudioOutput.h"

namespace platform {

// The whole mix of a run as a 16-bit stereo WAV file, to listen to and to
// measure. The header's lengths are brought up to date about once a second
// of sound and at the end, so a run that is killed still leaves a file that
// plays up to its last second.
class WavWriter final : public AudioOutput {
 public:
  explicit WavWriter(const std::filesystem::path& path);
  ~WavWriter() override;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Empty when the file is open; otherwise why it could not be made.
  [[nodiscard]] const std::string& Failure() const noexcept { return failure_; }
  void Write(std::span<const float> stereo) override;

 private:
  void WriteHeader();

  std::ofstream file_;
  std::string failure_;
  std::uint32_t dataBytes_ = 0;
  std::uint32_t bytesSinceHeader_ = 0;
};

}  // namespace platform
