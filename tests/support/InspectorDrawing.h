#pragma once

#include <glm/vec2.hpp>

#include "platform/core/World.h"
#include "platform/debug/GuiContext.h"
#include "platform/debug/Inspector.h"
#include "platform/render/PixelImage.h"
#include "platform/render/gl/FrameBuffer.h"
#include "support/OffscreenDrawing.h"

namespace testsupport {

// The inspector drawn offscreen over a world's frame, as the window draws it
// over the view, for tests that look at it. Only tests do this: the game's
// own offscreen frames (headless screenshots) never start ImGui.
class InspectorDrawing {
 public:
  struct Frames {
    platform::PixelImage plain;      // the world's frame alone
    platform::PixelImage inspected;  // the same with the inspector over it
  };

  // ImGui's text and spacing enlarged by `scale`, as a window's are for a tall drawable.
  explicit InspectorDrawing(float scale) : gui_(Start(scale)) {}

  [[nodiscard]] bool Ready() const noexcept { return gui_ != nullptr; }

  [[nodiscard]] Frames Draw(platform::World& world, platform::Inspector& inspector) {
    const glm::ivec2 size(world.GetInput().ScreenSize());
    const platform::FrameBuffer target(size);
    drawing_.Renderer().Draw(world, target.Name(), size);
    Frames frames{target.Read(), {}};
    gui_->BeginFrame(size, world.GetTime().UnscaledDeltaTime());
    inspector.Build(world);
    gui_->EndFrame();
    frames.inspected = target.Read();
    return frames;
  }

 private:
  std::unique_ptr<platform::GuiContext> Start(float scale) {
    if (!drawing_.Ready()) return nullptr;
    try {
      return std::make_unique<platform::GuiContext>(scale);
    } catch (const platform::RenderError& error) {
      ADD_FAILURE() << error.what();
      return nullptr;
    }
  }

  OffscreenDrawing drawing_;
  std::unique_ptr<platform::GuiContext> gui_;
};

}  // namespace testsupport
