#include "app/WindowPresenter.h"

#include <string>
#include <vector>

#include "app/SessionRecorder.h"
#include "platform/core/World.h"
#include "platform/haptics/Haptics.h"

namespace app {
namespace {

constexpr std::size_t kHapticLines = 5;

std::vector<std::string> HapticLines(const platform::World& world) {
  const auto* haptics = world.GetSystem<platform::Haptics>();
  return haptics == nullptr ? std::vector<std::string>{} : haptics->DebugLines(kHapticLines);
}

std::vector<std::string> RecordingLines(const platform::World& world) {
  const auto* recorder = world.GetSystem<SessionRecorder>();
  return recorder == nullptr ? std::vector<std::string>{} : recorder->OverlayLines();
}

}  // namespace

WindowPresenter::WindowPresenter(platform::Window& window, Screenshot* shot) : window_(window), shot_(shot) {
  renderer_.Overlay().AddLineProvider(RecordingLines);
  renderer_.Overlay().AddLineProvider(HapticLines);
}

void WindowPresenter::DrawFrame(platform::World& world) {
  if (world.GetInput().KeyWentDown(platform::Key::F1)) renderer_.Overlay().Toggle();
  if (window_.Hidden()) return;
  const glm::ivec2 size = window_.DrawableSize();
  renderer_.Draw(world, 0, size);
  if (shot_ != nullptr && shot_->Due(world.GetTime())) shot_->Take(window_.ReadDrawn());
  window_.Present();
}

}  // namespace app
