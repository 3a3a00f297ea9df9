#pragma once

#include <glm/vec2.hpp>

#include "platform/render/PixelImage.h"

namespace platform {

// An offscreen framebuffer object of a fixed size with a colour and a depth
// buffer, for drawing with no window and for reading a frame back.
class FrameBuffer {
 public:
  // Needs a current GL context; throws RenderError when GL refuses the size.
  explicit FrameBuffer(glm::ivec2 size);
  ~FrameBuffer();
  FrameBuffer(const FrameBuffer&) = delete;
  FrameBuffer& operator=(const FrameBuffer&) = delete;

  [[nodiscard]] glm::ivec2 Size() const noexcept { return size_; }
  [[nodiscard]] unsigned Name() const noexcept { return framebuffer_; }

  // What the framebuffer `name` (0: the window's) holds now, the right way up.
  [[nodiscard]] static PixelImage Read(unsigned name, glm::ivec2 size);
  [[nodiscard]] PixelImage Read() const { return Read(framebuffer_, size_); }

 private:
  glm::ivec2 size_;
  unsigned framebuffer_ = 0;
  unsigned colour_ = 0;
  unsigned depth_ = 0;
};

}  // namespace platform
