#pragma once

#include <optional>

#include "app/Screenshot.h"
#include "platform/debug/GuiContext.h"
#include "platform/debug/Inspector.h"
#include "platform/render/FrameDrawer.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/Window.h"

namespace app {

// Draws every frame of a windowed run into the window and shows it: F1
// toggles the debug inspector, a minimised window is not drawn, and the
// screenshot, if one is asked for, is read from the frame it is due, before
// the inspector goes over it. The inspector's ImGui starts on its first
// opening, so a run that never opens it never starts ImGui; its status lines
// also say "REC" while the session is recorded.
class WindowPresenter final : public platform::FrameDrawer {
 public:
  // Needs the window's GL context current; throws platform::RenderError.
  WindowPresenter(platform::Window& window, Screenshot* shot);

  void DrawFrame(platform::World& world) override;
  [[nodiscard]] platform::Inspector& Inspector() noexcept { return inspector_; }

 private:
  // On the inspector's first opening; a failure is logged and leaves it closed.
  void StartGui(platform::World& world);

  platform::Window& window_;
  Screenshot* shot_;
  platform::FrameRenderer renderer_;
  platform::Inspector inspector_;
  std::optional<platform::GuiContext> gui_;
};

}  // namespace app
