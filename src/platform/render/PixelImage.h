#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/Color.h"

namespace platform {

// An RGBA picture of 8 bits a channel, its rows stored top first as image files
// keep them, and read by screen pixels (origin bottom-left, y up) as the
// engine counts them.
class PixelImage {
 public:
  PixelImage() = default;
  PixelImage(int width, int height, std::vector<std::uint8_t> topFirstRgba);

  [[nodiscard]] int Width() const noexcept { return width_; }
  [[nodiscard]] int Height() const noexcept { return height_; }
  [[nodiscard]] const std::vector<std::uint8_t>& Rgba() const noexcept { return rgba_; }
  // The pixel at screen pixel (x, y); each channel from 0 to 1.
  [[nodiscard]] Color At(int x, int y) const;

  // Writes a PNG; throws RenderError naming the file when it cannot.
  void WritePng(const std::filesystem::path& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace platform
