// The window as the game's input source: SDL's mouse, touch and key events
// turned into the one pointer in drawable pixels and the game's keys; and
// what was drawn into it, read back for a screenshot. SDL's offscreen video
// driver gives a window with no display.

#include "platform/render/Window.h"

#include <cstdlib>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/RenderError.h"

namespace platform {
namespace {

// Pushes hand-made SDL events into the queue and checks what Window and Input make of them, then
// draws a frame and reads its pixels back. The fixture creates the window on SDL's offscreen
// driver. If that fails, window_ stays null and the constructor can only record the failure, so
// each test first asserts that there is a window. In the input tests, BeginFrame takes the window
// as its source, so events pushed beforehand count for the frame that begins there.
class WindowTest : public testing::Test {
 protected:
  WindowTest() {
    // SDL reads this variable when its video starts, so it has to be set before the Window is
    // made. It is removed afterwards, also when creation failed, so that later code does not
    // inherit it.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
      window_ = std::make_unique<Window>(Window::Options{.title = "test", .size = {270, 480}, .vsync = false});
    } catch (const RenderError& error) {
      ADD_FAILURE() << error.what();
    }
    unsetenv("SDL_VIDEODRIVER");
  }

  // SDL copies the event into its queue, so passing the address of the parameter is enough.
  static void Push(SDL_Event event) { SDL_PushEvent(&event); }
  // SDL_Event is a union and its motion and button members are laid out differently, so the
  // position must be written through the member that fits the type.
  static SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
    }
    return event;
  }
  // Only the scancode is filled in and the keycode stays 0, so these tests rely on the window
  // telling keys apart by scancode.
  static SDL_Event KeyDown(SDL_Scancode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = code;
    return event;
  }

  std::unique_ptr<Window> window_;
  Input input_;
};

TEST_F(WindowTest, TheMouseIsThePointerInDrawablePixelsFromTheBottomLeft) {
  ASSERT_NE(window_, nullptr);
  const glm::vec2 drawable(window_->DrawableSize());
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 30));
  Push(Mouse(SDL_MOUSEMOTION, 40, 20));
  input_.BeginFrame(window_.get(), 0.0);
  EXPECT_TRUE(input_.PointerDown());
  EXPECT_TRUE(input_.PointerHeld());
  // SDL counts y down from the top and the game counts up from the bottom, so 20 becomes height -
  // 20. The press at 30 was at height - 30, which makes the move to 20 a rise of 10.
  EXPECT_EQ(input_.PointerPosition(), glm::vec2(40.0f, drawable.y - 20.0f));
  EXPECT_EQ(input_.PointerDelta(), glm::vec2(30.0f, 10.0f));  // up the window is up the game

  Push(Mouse(SDL_MOUSEBUTTONUP, 40, 20));
  input_.BeginFrame(window_.get(), 0.1);
  EXPECT_TRUE(input_.PointerUp());
  EXPECT_FALSE(input_.PointerHeld());
}

TEST_F(WindowTest, TheMouseMovesThePointerOnlyWhileItsButtonIsDown) {
  ASSERT_NE(window_, nullptr);
  Push(Mouse(SDL_MOUSEMOTION, 50, 50));
  input_.BeginFrame(window_.get(), 0.0);
  EXPECT_TRUE(input_.FrameEvents().empty()) << "a finger in the air reports nothing";
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 30));
  Push(Mouse(SDL_MOUSEBUTTONUP, 10, 30));
  Push(Mouse(SDL_MOUSEMOTION, 60, 70));
  input_.BeginFrame(window_.get(), 0.1);
  EXPECT_EQ(input_.FrameEvents().size(), 2u) << "the press and the lift; not the move after";
  // The position stays where the button was lifted. The later motion to (60, 70) must not reach
  // it.
  EXPECT_EQ(input_.PointerPosition(), glm::vec2(10.0f, glm::vec2(window_->DrawableSize()).y - 30.0f));
}

TEST_F(WindowTest, EscapeAndTheBackKeyAreEscapeAndQAndF1ReportThemselves) {
  ASSERT_NE(window_, nullptr);
  Push(KeyDown(SDL_SCANCODE_AC_BACK));
  input_.BeginFrame(window_.get(), 0.0);
  EXPECT_TRUE(input_.KeyWentDown(Key::Escape));
  Push(KeyDown(SDL_SCANCODE_Q));
  Push(KeyDown(SDL_SCANCODE_F1));
  input_.BeginFrame(window_.get(), 0.1);
  // No key release was pushed, yet Escape is no longer reported: going down counts for one frame
  // only.
  EXPECT_FALSE(input_.KeyWentDown(Key::Escape));
  EXPECT_TRUE(input_.KeyWentDown(Key::Q));
  EXPECT_TRUE(input_.KeyWentDown(Key::F1));
  Push(KeyDown(SDL_SCANCODE_ESCAPE));
  input_.BeginFrame(window_.get(), 0.2);
  EXPECT_TRUE(input_.KeyWentDown(Key::Escape));
}

TEST_F(WindowTest, ClosingAndMinimisingAreToldApart) {
  ASSERT_NE(window_, nullptr);
  SDL_Event minimised{};
  minimised.type = SDL_WINDOWEVENT;
  minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
  Push(minimised);
  // Pumping with null, without an Input, still updates the window's own hidden and close state.
  window_->PumpEvents(nullptr);
  EXPECT_TRUE(window_->Hidden());
  EXPECT_FALSE(window_->CloseRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  window_->PumpEvents(nullptr);
  EXPECT_TRUE(window_->CloseRequested());
}

TEST_F(WindowTest, ReadDrawnIsTheFrameDrawnIntoTheWindowTheRightWayUp) {
  ASSERT_NE(window_, nullptr);
  const glm::ivec2 size = window_->DrawableSize();
  Log log{Log::Options{.toStandardError = false}};
  World world{log, 1};
  // The cameras' viewports are fractions of the screen, so the world needs the real drawable size
  // for the halves to land on the right pixels.
  world.GetInput().SetScreenSize(glm::vec2(size));
  world.CreateObject("Lower camera").AddComponent<Camera>().SetClearColor({0.0f, 0.0f, 1.0f, 1.0f});
  Camera& upper = world.CreateObject("Upper camera").AddComponent<Camera>();
  upper.SetViewport({0.0f, 0.5f, 1.0f, 0.5f});
  // The greater depth puts the upper camera's clear on top wherever the two cameras cover the same
  // pixels.
  upper.SetDepth(1.0f);
  upper.SetClearColor({0.0f, 1.0f, 0.0f, 1.0f});
  FrameRenderer renderer;
  renderer.Draw(world, 0, size);

  // The frame is read straight after drawing, since a back buffer's contents are not guaranteed
  // once it has been presented.
  const PixelImage frame = window_->ReadDrawn();
  ASSERT_EQ(frame.Width(), size.x);
  ASSERT_EQ(frame.Height(), size.y);
  // Rows count from the bottom, so three quarters of the height lies in the upper half. Sampling
  // the middle of each half, rows 360 and 120 at a height of 480, keeps clear of the border at
  // 240.
  EXPECT_GT(frame.At(size.x / 2, size.y * 3 / 4).g, 0.9f) << "the upper half is the upper camera's";
  EXPECT_GT(frame.At(size.x / 2, size.y / 4).b, 0.9f) << "the lower half is the lower camera's";
}

}  // namespace
}  // namespace platform
