#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Color.h"
#include "platform/ui/ClickBinding.h"

namespace platform {

class Button;
class GameObject;
class RectTransform;
class Text;
class World;

// Builds the simulated network's screens (a shown ad, the banner, the
// diagnostic screen) out of the engine's interface components, in code. Units
// are the canvas's reference pixels; a position is the element's pivot from its
// anchor point.
class OverlayBuilder {
 public:
  explicit OverlayBuilder(World& world) noexcept : world_(world) {}

  // A root canvas that survives scene loads, so what it shows goes on across them.
  GameObject& MakeCanvas(std::string name, int sortingOrder);
  // Covers its parent; a coloured image catches the pointer there.
  RectTransform& MakeBackdrop(std::string name, GameObject& parent, Color color);
  // Pinned to `anchor` (and pivoting about the same point of itself).
  RectTransform& MakeRect(std::string name, GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
  Text& MakeLabel(std::string name, GameObject& parent, std::string text, float fontSize, glm::vec2 position,
                  glm::vec2 size);
  // A labelled button pinned to `anchor`; its click calls `binding`.
  Button& MakeButton(std::string name, GameObject& parent, std::string label, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size, ClickBinding binding);

 private:
  World& world_;
};

}  // namespace platform
