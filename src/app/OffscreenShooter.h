#pragma once

#include <glm/vec2.hpp>

#include "app/Screenshot.h"
#include "platform/core/World.h"
#include "platform/render/FrameDrawer.h"
#include "platform/render/OffscreenRenderer.h"

namespace app {

// Takes a headless run's screenshot: draws only the frame the screenshot asks
// for, offscreen at the run's screen size, and leaves every other frame
// undrawn so the run keeps its headless pace.
class OffscreenShooter final : public platform::FrameDrawer {
 public:
  // Throws platform::RenderError when offscreen drawing cannot be set up.
  OffscreenShooter(Screenshot& shot, glm::ivec2 size) : shot_(shot), renderer_(size) {}

  void DrawFrame(platform::World& world) override {
    if (!shot_.Due(world.GetTime())) return;
    shot_.Take(renderer_.Draw(world));
  }

 private:
  Screenshot& shot_;
  platform::OffscreenRenderer renderer_;
};

}  // namespace app
