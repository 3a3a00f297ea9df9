#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "platform/render/PixelImage.h"

namespace platform {

class World;

// Frames drawn with no window and no display server, for headless
// screenshots: an offscreen GL context of its own (EGL on Mesa's surfaceless
// platform), a FrameRenderer on it, and a framebuffer of a fixed size that
// each frame is drawn into and read back from.
class OffscreenRenderer {
 public:
  // Throws RenderError when offscreen drawing cannot be set up.
  explicit OffscreenRenderer(glm::ivec2 size);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // The world's frame, read back the right way up. The world's screen size
  // must be this renderer's size (see FrameRenderer).
  [[nodiscard]] PixelImage Draw(World& world);

 private:
  struct Target;
  std::unique_ptr<Target> target_;
};

}  // namespace platform
