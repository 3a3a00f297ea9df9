#pragma once

#include <memory>

namespace platform {

// A GL 3.3 core context with no window and no display server: EGL on Mesa's
// surfaceless platform, made current on this thread. Drawing goes into a
// FrameBuffer, since there is no default framebuffer to show.
class OffscreenContext {
 public:
  // Throws RenderError saying which EGL step failed.
  OffscreenContext();
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  // Makes this context current again (after another was).
  void MakeCurrent() const;

 private:
  void* display_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace platform
