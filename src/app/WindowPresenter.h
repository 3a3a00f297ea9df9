#pragma once

#include "app/Screenshot.h"
#include "platform/render/FrameDrawer.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/Window.h"

namespace app {

// Draws every frame of a windowed run into the window and shows it: F1
// toggles the debug overlay, a minimised window is not drawn, and the
// screenshot, if one is asked for, is read from the frame it is due. The
// overlay also shows "REC" while the session is recorded, and lists the latest
// haptic requests, since a desktop has nothing to feel them on.
class WindowPresenter final : public platform::FrameDrawer {
 public:
  // Needs the window's GL context current; throws platform::RenderError.
  WindowPresenter(platform::Window& window, Screenshot* shot);

  void DrawFrame(platform::World& world) override;
  [[nodiscard]] platform::DebugOverlay& Overlay() noexcept { return renderer_.Overlay(); }

 private:
  platform::Window& window_;
  Screenshot* shot_;
  platform::FrameRenderer renderer_;
};

}  // namespace app
