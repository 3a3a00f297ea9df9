#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

class UiDrawer;
class World;

// The developer's look inside a running game (F1 in the window): the frame
// time and time scale, the lines of every line provider, then the object tree
// with each component's described fields (TreeDump), as far as the screen
// has room.
class DebugOverlay {
 public:
  // Adds lines of its own on each draw, after the frame time and before the
  // tree: for engine services that have something to show (the last haptic
  // requests, say).
  using LineProvider = std::function<std::vector<std::string>(const World&)>;

  void AddLineProvider(LineProvider provider) { providers_.push_back(std::move(provider)); }

  [[nodiscard]] bool Visible() const noexcept { return visible_; }
  void SetVisible(bool visible) noexcept { visible_ = visible; }
  void Toggle() noexcept { visible_ = !visible_; }

  // Every line it would draw now, top first.
  [[nodiscard]] std::vector<std::string> Lines(const World& world) const;
  // Draws over the bound framebuffer of `screen` pixels, visible or not.
  void Draw(World& world, UiDrawer& drawer, glm::vec2 screen) const;

 private:
  std::vector<LineProvider> providers_;
  bool visible_ = false;
};

}  // namespace platform
