#pragma once

#include <glm/vec2.hpp>

struct ImGuiContext;
union SDL_Event;

namespace platform {

class Window;

// Dear ImGui on the current GL context, for debug panels drawn over a frame:
// its context, its GL drawing and, in a window, its reading of the window's
// mouse, wheel and keys. Nothing else in the program touches ImGui, so a run
// that makes none (headless, offscreen screenshots) never starts it.
//
// Over a window it sees the window's events before the game does while it is
// listening, and keeps from the game what lands on a panel: a press on a
// panel is not a shot, and typing into a field does not quit. F1 always goes
// through, so the key that opens the panels also closes them.
class GuiContext {
 public:
  // Offscreen: the frame's size comes with each frame, and no input. `scale`
  // enlarges the text and spacing for large frames. Needs a current GL
  // context; throws RenderError when ImGui's GL drawing cannot start.
  explicit GuiContext(float scale);
  // Over `window`, which must outlive this; sized in its window units.
  explicit GuiContext(Window& window);
  ~GuiContext();
  GuiContext(const GuiContext&) = delete;
  GuiContext& operator=(const GuiContext&) = delete;

  // Whether the window's events go to ImGui first; off at the start.
  void SetListening(bool listening) noexcept { listening_ = listening; }

  // Starts a frame `seconds` after the last; `size` in pixels (offscreen; a
  // window's is its drawable). ImGui calls may follow until EndFrame.
  void BeginFrame(glm::ivec2 size, float seconds);
  // Draws what was built since BeginFrame into the bound framebuffer.
  void EndFrame();

 private:
  explicit GuiContext(float scale, Window* window);
  [[nodiscard]] bool Takes(const SDL_Event& event) const;

  ImGuiContext* context_ = nullptr;
  Window* window_ = nullptr;
  bool listening_ = false;
};

}  // namespace platform
