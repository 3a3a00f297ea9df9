#pragma once

#include <memory>
#include <optional>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderError.h"
#include "platform/render/gl/FrameBuffer.h"
#include "platform/render/gl/OffscreenContext.h"

namespace testsupport {

// A fixture part for tests that draw: the process's one offscreen GL context
// and a frame renderer on it. Where EGL cannot be set up the test fails with
// the reason; it never skips, since every machine that runs the tests has Mesa.
class OffscreenDrawing {
 public:
  OffscreenDrawing() {
    static std::optional<platform::OffscreenContext> context;
    if (!context) {
      try {
        context.emplace();
      } catch (const platform::RenderError& error) {
        ADD_FAILURE() << error.what();
        return;
      }
    }
    context->MakeCurrent();
    renderer_ = std::make_unique<platform::FrameRenderer>();
  }

  [[nodiscard]] bool Ready() const noexcept { return renderer_ != nullptr; }
  [[nodiscard]] platform::FrameRenderer& Renderer() { return *renderer_; }

  // The world's frame drawn offscreen at the world's screen size.
  [[nodiscard]] platform::PixelImage Draw(platform::World& world) {
    const glm::ivec2 size(world.GetInput().ScreenSize());
    const platform::FrameBuffer target(size);
    renderer_->Draw(world, target.Name(), size);
    return target.Read();
  }

 private:
  std::unique_ptr<platform::FrameRenderer> renderer_;
};

}  // namespace testsupport
