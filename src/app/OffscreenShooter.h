#pragma once

#include <glm/vec2.hpp>

#include "app/Screenshot.h"
#include "platform/core/World.h"
#include "platform/render/FrameDrawer.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/gl/FrameBuffer.h"
#include "platform/render/gl/OffscreenContext.h"

namespace app {

// Takes a headless run's screenshot: draws only the frame the screenshot asks
// for, offscreen at the run's screen size, and leaves every other frame
// undrawn so the run keeps its headless pace.
class OffscreenShooter final : public platform::FrameDrawer {
 public:
  // Throws platform::RenderError when offscreen drawing cannot be set up.
  OffscreenShooter(Screenshot& shot, glm::ivec2 size) : shot_(shot), target_(size) {}

  void DrawFrame(platform::World& world) override {
    if (!shot_.Due(world.GetTime())) return;
    renderer_.Draw(world, target_.Name(), target_.Size());
    shot_.Take(target_.Read());
  }

 private:
  Screenshot& shot_;
  // Declared in the order they are made: the context before anything on it.
  platform::OffscreenContext context_;
  platform::FrameRenderer renderer_;
  platform::FrameBuffer target_;
};

}  // namespace app
