/*
 * Builds the overlay's text afresh on each draw and paints it from the top of the screen down over
 * a translucent dark panel. Draw takes its rows from Lines and cuts what does not fit from the
 * end, so a long tree loses its last objects first while the header stays.
 */
#include "platform/render/DebugOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/TreeDump.h"
#include "platform/core/World.h"
#include "platform/render/gl/UiDrawer.h"

namespace platform {

std::vector<std::string> DebugOverlay::Lines(const World& world) const {
  const Time& time = world.GetTime();
  char header[96];
  std::snprintf(header, sizeof header, "frame %.1f ms   time scale %.2f%s", time.UnscaledDeltaTime() * 1000.0f,
                time.TimeScale(), time.GameClockHeld() ? "   game clock held" : "");
  std::vector<std::string> lines{header};
  for (const LineProvider& provider : providers_) {
    std::vector<std::string> more = provider(world);
    lines.insert(lines.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  // The dump is written to a stream as one text, so it is read back line by line to give each row
  // its own string.
  std::ostringstream tree;
  TreeDump::Write(world, tree);
  std::istringstream treeLines(tree.str());
  for (std::string line; std::getline(treeLines, line);) lines.push_back(std::move(line));
  return lines;
}

void DebugOverlay::Draw(World& world, UiDrawer& drawer, glm::vec2 screen) const {
  // Small enough for a long tree, readable on a phone-sized window.
  const float fontSize = std::max(11.0f, std::round(screen.y / 70.0f));
  const float lineHeight = fontSize * 1.2f;
  const float margin = fontSize * 0.5f;
  const std::vector<std::string> lines = Lines(world);
  const auto room = static_cast<std::size_t>(std::max(1.0f, (screen.y - 2.0f * margin) / lineHeight));
  const std::size_t shown = std::min(lines.size(), room);
  drawer.Begin(screen);
  drawer.FillRect({0.0f, screen.y - 2.0f * margin - lineHeight * static_cast<float>(shown)}, screen,
                  {0.0f, 0.0f, 0.0f, 0.6f});
  for (std::size_t i = 0; i < shown; ++i) {
    // y grows upwards from the bottom edge, so later rows subtract more.
    const float top = screen.y - margin - lineHeight * static_cast<float>(i);
    const RectFrame row{glm::mat4(1.0f), {margin, top - lineHeight}, {screen.x - margin, top}};
    drawer.Label(world, lines[i], row, fontSize, TextAlignment::MiddleLeft,
                 i == 0 ? glm::vec4(1.0f, 0.9f, 0.3f, 1.0f) : glm::vec4(1.0f));
  }
  drawer.End();
}

}  // namespace platform
