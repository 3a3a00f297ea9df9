#include "app/WindowPresenter.h"

#include "platform/core/World.h"
#include "platform/render/FrameBuffer.h"

namespace app {

void WindowPresenter::DrawFrame(platform::World& world) {
  if (world.GetInput().KeyWentDown(platform::Key::F1)) renderer_.Overlay().Toggle();
  if (window_.Hidden()) return;
  const glm::ivec2 size = window_.DrawableSize();
  renderer_.Draw(world, 0, size);
  if (shot_ != nullptr && shot_->Due(world.GetTime())) shot_->Take(platform::FrameBuffer::Read(0, size));
  window_.Present();
}

}  // namespace app
