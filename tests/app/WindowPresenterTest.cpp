// The window's debug inspector says "REC" while the session is recorded, and
// nothing of it otherwise, and F1 opens it over the drawn frame. SDL's
// offscreen video driver gives a window with no display.

#include "app/WindowPresenter.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/SessionRecorder.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderError.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

// The trailing space belongs to the match: it separates the recording line from any line that
// merely begins with the same letters.
bool ShowsRec(const std::vector<std::string>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("REC "); });
}

// The driver choice is in the environment only while the window is made, and is removed on success
// and failure alike. A render error is recorded as a test failure and null is returned, because a
// function with a result cannot use the fatal assertions. Callers must therefore check for null
// before going on.
std::unique_ptr<platform::Window> OffscreenWindow() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::unique_ptr<platform::Window> window;
  try {
    window = std::make_unique<platform::Window>(
        platform::Window::Options{.title = "test", .size = {270, 480}, .vsync = false});
  } catch (const platform::RenderError& error) {
    ADD_FAILURE() << error.what();
  }
  unsetenv("SDL_VIDEODRIVER");
  return window;
}

// F1 as the window's keyboard reports it, read by the world's next frame.
void PressF1(platform::World& world) {
  // Zeroed first, so the fields not set here hold no garbage. The event goes to SDL's process-wide
  // queue, and the world sees it only if the window is its input source.
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = SDL_SCANCODE_F1;
  SDL_PushEvent(&event);
  world.Frame(0.02);
}

// Binary mode keeps the bytes exactly as stored, which the comparison of two PNG files needs.
std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WindowPresenterTest, TheInspectorSaysRecWhileTheSessionIsRecorded) {
  const std::unique_ptr<platform::Window> window = OffscreenWindow();
  ASSERT_NE(window, nullptr);
  WindowPresenter presenter(*window, nullptr);
  platform::Log log{platform::Log::Options{.toStandardError = false}};
  platform::World world(log, 5);
  // Asked before any recorder exists, so the later match must come from the recorder and not from
  // a line that is there anyway.
  EXPECT_FALSE(ShowsRec(presenter.Inspector().Status(world)));

  testsupport::TemporaryDirectory folder;
  world.AddSystem(platform::FrameStage::Render,
                  std::make_unique<SessionRecorder>(folder.Path() / "session.jsonl",
                                                    SessionRecorder::HeaderOf(world, RunOptions{}, true, "window")));
  // The recorder runs as a system in the render stage, so this one frame is what the status line
  // counts as "1 frame".
  world.Frame(0.02);
  const std::vector<std::string> lines = presenter.Inspector().Status(world);
  EXPECT_TRUE(ShowsRec(lines));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "REC session.jsonl, 1 frame"), lines.end());
}

TEST(WindowPresenterTest, F1OpensTheInspectorOverTheWindowButNeverIntoTheScreenshot) {
  const std::unique_ptr<platform::Window> window = OffscreenWindow();
  ASSERT_NE(window, nullptr);
  testsupport::TemporaryDirectory folder;
  Screenshot closedShot(folder.Path() / "closed.png", 0.0);
  Screenshot openShot(folder.Path() / "open.png", 0.0);
  // Both presenters draw into the same window, each with its own inspector and screenshot. The
  // window is declared before them and before the world, so it outlives everything that points to
  // it.
  WindowPresenter closed(*window, &closedShot);
  WindowPresenter open(*window, &openShot);
  platform::Log log{platform::Log::Options{.toStandardError = false}};
  platform::World world(log, 5);
  world.GetInput().SetScreenSize(glm::vec2(window->DrawableSize()));
  world.CreateObject("Rig").AddComponent<platform::Camera>();
  world.SetInputSource(window.get());

  PressF1(world);
  open.DrawFrame(world);
  ASSERT_TRUE(open.Inspector().Visible());
  world.Frame(0.02);
  // The world does not step between these two draws, so both presenters show the same moment and
  // only the open inspector can make the pictures differ.
  open.DrawFrame(world);
  closed.DrawFrame(world);
  ASSERT_TRUE(openShot.Taken() && closedShot.Taken()) << openShot.Failure() << closedShot.Failure();
  // Equal byte for byte, which also relies on the same picture always being encoded the same way.
  EXPECT_EQ(FileText(openShot.File()), FileText(closedShot.File()));

  // The inspector listens to the window now, and lets its own key through to close it.
  PressF1(world);
  open.DrawFrame(world);
  EXPECT_FALSE(open.Inspector().Visible());
}

}  // namespace
}  // namespace app
