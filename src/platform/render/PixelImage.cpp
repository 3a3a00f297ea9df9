/*
 * Wraps a block of RGBA bytes, converting between its top-first rows and the engine's upward y
 * when a pixel is read; the PNG writer takes the rows as they are.
 */
#include "platform/render/PixelImage.h"

#include <cassert>
#include <cstddef>

#include <stb_image_write.h>

#include "platform/render/RenderError.h"

namespace platform {

PixelImage::PixelImage(int width, int height, std::vector<std::uint8_t> topFirstRgba)
    : width_(width), height_(height), rgba_(std::move(topFirstRgba)) {
  assert(rgba_.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
}

Color PixelImage::At(int x, int y) const {
  assert(x >= 0 && x < width_ && y >= 0 && y < height_);
  // Flips y: in a picture 4 high, y = 0 is stored row 3 and y = 3 is row 0.
  const std::size_t row = static_cast<std::size_t>(height_ - 1 - y);
  const std::uint8_t* pixel = &rgba_[(row * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  const auto channel = [](std::uint8_t value) { return static_cast<float>(value) / 255.0f; };
  return {channel(pixel[0]), channel(pixel[1]), channel(pixel[2]), channel(pixel[3])};
}

void PixelImage::WritePng(const std::filesystem::path& path) const {
  // The last argument is the bytes per row: the rows are packed without padding. A result of 0
  // means failure.
  if (stbi_write_png(path.c_str(), width_, height_, 4, rgba_.data(), width_ * 4) == 0) {
    throw RenderError(path.string() + ": the PNG cannot be written (is the folder there and writable?)");
  }
}

}  // namespace platform
