// The window's debug inspector says "REC" while the session is recorded, and
// nothing of it otherwise, and F1 opens it over the drawn frame. SDL's
// offscreen video driver gives a window with no display.

#include "app/WindowPresenter.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "app/SessionRecorder.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/RenderError.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

bool ShowsRec(const std::vector<std::string>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("REC "); });
}

TEST(WindowPresenterTest, TheInspectorSaysRecWhileTheSessionIsRecorded) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::unique_ptr<platform::Window> window;
  try {
    window = std::make_unique<platform::Window>(
        platform::Window::Options{.title = "test", .size = {270, 480}, .vsync = false});
  } catch (const platform::RenderError& error) {
    ADD_FAILURE() << error.what();
  }
  unsetenv("SDL_VIDEODRIVER");
  ASSERT_NE(window, nullptr);
  WindowPresenter presenter(*window, nullptr);
  platform::Log log{platform::Log::Options{.toStandardError = false}};
  platform::World world(log, 5);
  EXPECT_FALSE(ShowsRec(presenter.Inspector().Status(world)));

  testsupport::TemporaryDirectory folder;
  world.AddSystem(platform::FrameStage::Render,
                  std::make_unique<SessionRecorder>(folder.Path() / "session.jsonl",
                                                    SessionRecorder::HeaderOf(world, RunOptions{}, true, "window")));
  world.Frame(0.02);
  const std::vector<std::string> lines = presenter.Inspector().Status(world);
  EXPECT_TRUE(ShowsRec(lines));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "REC session.jsonl, 1 frame"), lines.end());
}

}  // namespace
}  // namespace app
