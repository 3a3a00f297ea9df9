/*
 * Opens an SDL window with a GL context and turns SDL's event queue into one pointer and a few
 * keys for the game. The constructor brings up video, window and context in that order, and the
 * destructor takes them down in reverse. Each pump empties the queue: the filter sees an event
 * first, then window events set flags for the owner to read, and mouse, touch and key events go to
 * the input if there is one. Positions are converted to drawable pixels with y up before they are
 * passed on.
 */
#include "platform/render/Window.h"

#include <string>

#include <SDL.h>
#include <glm/common.hpp>

#include "platform/input/Input.h"
#include "platform/render/RenderError.h"
#include "platform/render/gl/FrameBuffer.h"

namespace platform {
namespace {

[[noreturn]] void Fail(const std::string& step) {
  const std::string reason = SDL_GetError();
  throw RenderError(step + " failed: " + (reason.empty() ? "no reason given" : reason));
}

}  // namespace

// A constructor that throws gets no destructor call, so each failure below undoes by hand the
// steps that had already succeeded.
Window::Window(const Options& options) {
  // Touches come as touches only; SDL would otherwise repeat them as mouse
  // events and the pointer would move twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("opening the display (SDL video)");
  // With no display SDL falls back to drivers that show nothing; unless one
  // was asked for by name (SDL_VIDEODRIVER), that is no window at all.
  const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // With SDL_VIDEODRIVER unset, a driver of "dummy" is refused; with it set to "dummy", the same
  // driver is accepted, so a run without a screen has to ask for one.
  if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw RenderError("no display found (SDL has only its '" + driver + "' video driver)");
  }
  // These must be set before the window is created, because SDL chooses the window's pixel format
  // from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                             options.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Fail("creating the window");
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Fail("creating a GL 3.3 core context");
  }
  // Applies to the current context, so it has to follow the context's creation, which makes it
  // current.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
}

Window::~Window() {
  // The context goes before the window it draws into, and video goes last because both depend on
  // it.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::DrawableSize() const noexcept {
  glm::ivec2 size(0);
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

// Window units and pixels differ on high-density displays. With a 540x960 window and a 1080x1920
// drawable, (100, 200) becomes (200, 1920 - 400) = (200, 1520).
glm::vec2 Window::ToDrawable(float windowX, float windowY) const noexcept {
  glm::ivec2 windowSize(1);
  SDL_GetWindowSize(window_, &windowSize.x, &windowSize.y);
  const glm::vec2 drawable(DrawableSize());
  // Clamped to 1 so that a window reported with zero size does not divide by zero.
  const glm::vec2 perUnit = drawable / glm::vec2(glm::max(windowSize, glm::ivec2(1)));
  // SDL counts from the top; the game from the bottom.
  return {windowX * perUnit.x, drawable.y - windowY * perUnit.y};
}

void Window::Poll(Input& input, double /*realTime*/) { PumpEvents(&input); }

void Window::PumpEvents(Input* input) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // An event the filter takes skips the window's own handling too, so the close, hidden and
    // focus flags do not see it.
    if (filter_ && filter_(event)) continue;
    switch (event.type) {
      // Only noted here: the loop goes on with the remaining events, and nothing in this class
      // clears the flag again.
      case SDL_QUIT: closeRequested_ = true; break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED: hidden_ = false; break;
          case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
        // Repeats sent while a key is held are dropped, so one press gives one KeyDown.
        if (input == nullptr || event.key.repeat != 0) break;
        switch (event.key.keysym.scancode) {
          case SDL_SCANCODE_ESCAPE:
          case SDL_SCANCODE_AC_BACK: input->KeyDown(Key::Escape); break;
          case SDL_SCANCODE_Q: input->KeyDown(Key::Q); break;
          case SDL_SCANCODE_F1: input->KeyDown(Key::F1); break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL makes from touches carry SDL_TOUCH_MOUSEID; they are skipped
        // because the finger events below already move the pointer.
        if (input != nullptr && event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
          mouseHeld_ = true;
          input->Press(ToDrawable(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
      case SDL_MOUSEMOTION:
        // The mouse is a finger: with its button up it is off the screen, as a
        // finger in the air is, and where it wanders is no input.
        if (input != nullptr && mouseHeld_ && event.motion.which != SDL_TOUCH_MOUSEID) {
          input->Move(ToDrawable(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (input != nullptr && event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
          mouseHeld_ = false;
          input->Lift(ToDrawable(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Touch positions are fractions of the window; only the first finger down is the pointer.
        const glm::vec2 drawable(DrawableSize());
        // Touch y also counts from the top: 0.25 on a drawable 1920 high becomes 0.75 * 1920 =
        // 1440.
        const glm::vec2 at(event.tfinger.x * drawable.x, (1.0f - event.tfinger.y) * drawable.y);
        const auto finger = static_cast<long>(event.tfinger.fingerId);
        if (input == nullptr) break;
        // A second finger matches none of these branches while the first is down. It stays ignored
        // after the first lifts, until it is put down anew.
        if (event.type == SDL_FINGERDOWN && touchFinger_ < 0) {
          touchFinger_ = finger;
          input->Press(at);
        } else if (finger == touchFinger_ && event.type == SDL_FINGERMOTION) {
          input->Move(at);
        } else if (finger == touchFinger_ && event.type == SDL_FINGERUP) {
          touchFinger_ = -1;
          input->Lift(at);
        }
        break;
      }
      default: break;
    }
  }
}

// Framebuffer 0 is the window's own. Call this before Present, since a swap leaves the back
// buffer's contents undefined.
PixelImage Window::ReadDrawn() const { return FrameBuffer::Read(0, DrawableSize()); }

void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace platform
