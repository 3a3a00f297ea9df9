#pragma once

#include <filesystem>
#include <string>

#include "platform/render/PixelImage.h"

namespace platform {
class Time;
}

namespace app {

// The one frame `--screenshot FILE --at S` asks for: the first frame whose
// real time has reached S seconds.
class Screenshot {
 public:
  Screenshot(std::filesystem::path file, double at) : file_(std::move(file)), at_(at) {}

  [[nodiscard]] bool Due(const platform::Time& time) const noexcept;
  [[nodiscard]] bool Taken() const noexcept { return taken_; }
  [[nodiscard]] double At() const noexcept { return at_; }
  [[nodiscard]] const std::filesystem::path& File() const noexcept { return file_; }
  // Writes the PNG; the first failure is kept for the run to report.
  void Take(const platform::PixelImage& frame);
  [[nodiscard]] const std::string& Failure() const noexcept { return failure_; }

 private:
  std::filesystem::path file_;
  double at_ = 0.0;
  bool taken_ = false;
  std::string failure_;
};

}  // namespace app
