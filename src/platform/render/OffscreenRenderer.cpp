#include "platform/render/OffscreenRenderer.h"

#include "platform/render/FrameRenderer.h"
#include "platform/render/gl/FrameBuffer.h"
#include "platform/render/gl/OffscreenContext.h"

namespace platform {

struct OffscreenRenderer::Target {
  explicit Target(glm::ivec2 size) : framebuffer(size) {}

  // Declared in the order they are made: the context before anything on it.
  OffscreenContext context;
  FrameRenderer renderer;
  FrameBuffer framebuffer;
};

OffscreenRenderer::OffscreenRenderer(glm::ivec2 size) : target_(std::make_unique<Target>(size)) {}

OffscreenRenderer::~OffscreenRenderer() = default;

PixelImage OffscreenRenderer::Draw(World& world) {
  target_->renderer.Draw(world, target_->framebuffer.Name(), target_->framebuffer.Size());
  return target_->framebuffer.Read();
}

}  // namespace platform
