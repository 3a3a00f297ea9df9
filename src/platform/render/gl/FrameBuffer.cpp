/*
 * Creates a framebuffer object with two renderbuffers attached, checks that GL accepts the
 * combination, and copies finished pixels back to the CPU. Drawing code binds the object by its
 * name, and Read takes such a name too, so one path serves both offscreen frames and the window's.
 * Construction, reading and destruction need the same GL context current.
 */
#include "platform/render/gl/FrameBuffer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/RenderError.h"

namespace platform {

FrameBuffer::FrameBuffer(glm::ivec2 size) : size_(size) {
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Unbound before the status is acted on, so framebuffer 0 is bound afterwards whether or not the
  // constructor throws.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    throw RenderError("offscreen framebuffer of " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                      " is incomplete (status 0x" + std::to_string(status) + ")");
  }
}

FrameBuffer::~FrameBuffer() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &colour_);
  glDeleteRenderbuffers(1, &depth_);
}

PixelImage FrameBuffer::Read(unsigned name, glm::ivec2 size) {
  const auto width = static_cast<std::size_t>(size.x);
  const auto height = static_cast<std::size_t>(size.y);
  std::vector<std::uint8_t> bottomFirst(width * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, name);
  // Rows must arrive unpadded, since the buffer holds exactly width * 4 bytes for each. With an
  // alignment of 8, rows 3 pixels wide would start 16 bytes apart instead of 12 and run past the
  // end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
  // GL counts rows from the bottom; image files from the top.
  std::vector<std::uint8_t> topFirst(bottomFirst.size());
  const std::size_t rowBytes = width * 4;
  for (std::size_t row = 0; row < height; ++row) {
    // With 3 rows, row 0 of the result is GL's row 2 and row 2 is GL's row 0.
    std::copy_n(&bottomFirst[(height - 1 - row) * rowBytes], rowBytes, &topFirst[row * rowBytes]);
  }
  return PixelImage(size.x, size.y, std::move(topFirst));
}

}  // namespace platform
