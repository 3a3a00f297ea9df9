/*
 * Carries each frame through a fixed order: inspector key and recording, scene, screenshot,
 * inspector overlay, present. The order keeps the overlay out of the screenshot and lets the
 * inspector record frames that are never drawn. ImGui is started on demand, and a failure there
 * costs only the inspector, not the run.
 */
#include "app/WindowPresenter.h"

#include <string>
#include <vector>

#include "app/SessionRecorder.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"
#include "platform/render/RenderError.h"

namespace app {
namespace {

std::vector<std::string> RecordingLines(const platform::World& world) {
  const auto* recorder = world.GetSystem<SessionRecorder>();
  return recorder == nullptr ? std::vector<std::string>{} : recorder->StatusLines();
}

}  // namespace

WindowPresenter::WindowPresenter(platform::Window& window, Screenshot* shot) : window_(window), shot_(shot) {
  inspector_.AddStatusLines(RecordingLines);
}

void WindowPresenter::DrawFrame(platform::World& world) {
  if (world.GetInput().KeyWentDown(platform::Key::F1)) inspector_.Toggle();
  inspector_.Record(world);
  if (inspector_.Visible() && !gui_) StartGui(world);
  if (gui_) gui_->SetListening(inspector_.Visible());
  // A hidden window ends the frame here, so a screenshot cannot be taken until it shows again.
  if (window_.Hidden()) return;
  const glm::ivec2 size = window_.DrawableSize();
  renderer_.Draw(world, 0, size);
  if (shot_ != nullptr && shot_->Due(world.GetTime())) shot_->Take(window_.ReadDrawn());
  if (inspector_.Visible()) {
    // gui_ is set whenever the inspector is visible here, because StartGui either fills it or
    // hides the inspector.
    gui_->BeginFrame(size, world.GetTime().UnscaledDeltaTime());
    inspector_.Build(world);
    gui_->EndFrame();
  }
  window_.Present();
}

void WindowPresenter::StartGui(platform::World& world) {
  try {
    gui_.emplace(window_);
  } catch (const platform::RenderError& error) {
    platform::ModuleLog(world.GetLog(), "inspector").Error("{}; it stays closed", error.what());
    // Hiding it keeps DrawFrame from using the empty gui_; the next F1 tries the start again.
    inspector_.SetVisible(false);
  }
}

}  // namespace app
