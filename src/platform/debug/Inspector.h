#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/debug/FrameTimeHistory.h"
#include "platform/debug/ObjectPanel.h"
#include "platform/debug/ObjectTree.h"

namespace platform {

class World;

// The developer's look inside a running game (F1 in the window), one panel
// over the view: the status lines (frame time, time scale, the game clock,
// and what others add), a graph of the latest frame times, the time scale to
// set, the object tree with the selected object's components and their
// fields, the store's entries, and the latest haptic requests and ad events.
//
// Drawn by ImGui through a GuiContext the window's presenter makes on first
// opening; a headless run and an offscreen screenshot make none, so nothing
// of this reaches them.
class Inspector {
 public:
  // Lines of their own under the frame time, for what the engine does not
  // know of ("REC" while the session is recorded).
  using StatusLines = std::function<std::vector<std::string>(const World&)>;

  void AddStatusLines(StatusLines provider) { providers_.push_back(std::move(provider)); }

  [[nodiscard]] bool Visible() const noexcept { return visible_; }
  void SetVisible(bool visible) noexcept { visible_ = visible; }
  void Toggle() noexcept { visible_ = !visible_; }

  // Each frame, open or not, so that the graph has a history when it opens.
  void Record(const World& world) noexcept;
  // The lines at the top, first the frame time, the time scale and the game clock.
  [[nodiscard]] std::vector<std::string> Status(const World& world) const;
  // Builds the panel into the ImGui frame begun (GuiContext::BeginFrame).
  void Build(World& world);

  [[nodiscard]] const FrameTimeHistory& History() const noexcept { return history_; }
  [[nodiscard]] ObjectTree& Tree() noexcept { return tree_; }

 private:
  void BuildTiming(World& world) const;

  std::vector<StatusLines> providers_;
  FrameTimeHistory history_;
  ObjectTree tree_;
  ObjectPanel objects_;
  bool visible_ = false;
};

}  // namespace platform
