#pragma once

#include <functional>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "platform/input/InputSource.h"
#include "platform/render/PixelImage.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

// The game's window on a desktop (and a phone's screen): an SDL2 window with
// a GL 3.3 core context current on this thread, kept to what GLES 3.0 also
// has. It is the input source of a windowed run: the mouse while its left
// button is down, or the first finger on a touch screen, is the one pointer, in pixels of the drawable
// (origin bottom-left, y up); Escape and the back key report Escape, Q and F1
// themselves.
class Window final : public InputSource {
 public:
  struct Options {
    std::string title;
    glm::ivec2 size{540, 960};  // portrait, in window units
    bool vsync = true;
  };
  // Sees every event before the game does; true keeps it from the game (a
  // press on a debug panel drawn over the view).
  using EventFilter = std::function<bool(const SDL_Event&)>;

  // Throws RenderError when no display can be opened or GL refuses.
  explicit Window(const Options& options);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles what happened since the last call; with an input, the pointer
  // and keys go to it, else they are dropped (a script plays the input).
  void PumpEvents(Input* input);
  void Poll(Input& input, double realTime) override;
  // Replaces the filter; an empty one lets every event through.
  void SetEventFilter(EventFilter filter) { filter_ = std::move(filter); }

  // The size of what GL draws into, in pixels; it follows resizes.
  [[nodiscard]] glm::ivec2 DrawableSize() const noexcept;
  // What has been drawn since the last Present, at the drawable size and the
  // right way up: a screenshot of the frame about to be shown.
  [[nodiscard]] PixelImage ReadDrawn() const;
  // Shows what was drawn; waits for the display's refresh with vsync.
  void Present();

  [[nodiscard]] bool CloseRequested() const noexcept { return closeRequested_; }
  // Minimised or hidden: nothing to draw.
  [[nodiscard]] bool Hidden() const noexcept { return hidden_; }
  [[nodiscard]] bool Focused() const noexcept { return focused_; }

  // For libraries that draw into the window themselves.
  [[nodiscard]] SDL_Window* Handle() const noexcept { return window_; }
  [[nodiscard]] void* GlContext() const noexcept { return context_; }

 private:
  [[nodiscard]] glm::vec2 ToDrawable(float windowX, float windowY) const noexcept;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  EventFilter filter_;
  long touchFinger_ = -1;   // the finger that is the pointer, while one is down
  bool mouseHeld_ = false;  // the mouse's left button is down: the mouse is the pointer
  bool closeRequested_ = false;
  bool hidden_ = false;
  bool focused_ = true;
};

}  // namespace platform
