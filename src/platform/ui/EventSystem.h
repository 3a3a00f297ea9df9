#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Handle.h"
#include "platform/core/WorldSystem.h"

namespace platform {

class Button;
class Canvas;
class GameObject;
class TypeInfo;
class World;

// What lies under a screen point: the topmost element there that catches the
// pointer, and the button that a press on it goes to (the nearest enabled one
// on the element or above it, below its canvas). Valid for the moment it is asked.
struct PointerHit {
  GameObject* element = nullptr;
  Button* button = nullptr;
  bool clickable = false;
};

// Delivers the pointer to the screen-space interface, at the start of the
// frame's each-frame step, so game code in OnFrame already knows whether the
// interface took a press.
//
// A press goes to the topmost element under the pointer that catches it: an
// enabled image or label that catches the pointer, or an enabled button, on an
// object with a rect transform, active in hierarchy, where no canvas group
// above lets the pointer through. Canvases stack in ascending sorting order;
// within one, children lie above their parent and later siblings (with all
// below them) above earlier ones, as they draw.
// A click happens when the pointer is released over the same button that took
// the press, if it is still clickable; a button that was not clickable at the
// press takes it without ever clicking.
class EventSystem final : public WorldSystem {
 public:
  explicit EventSystem(World& world);

  // The world's event system, made on first use.
  [[nodiscard]] static EventSystem& Of(World& world);

  void Step(World& world) override;

  [[nodiscard]] PointerHit HitTest(glm::vec2 screenPoint) const;
  // Some interface element catches the pointer where it is now.
  [[nodiscard]] bool PointerOverInterface() const;
  // The latest press went to an interface element, so the game should not
  // treat it, its drag or its release as its own. It holds until the next press.
  [[nodiscard]] bool PressTakenByInterface() const noexcept { return pressTaken_; }

  // Canvases join while enabled.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(const Canvas& canvas);
  // Live canvases in the order they stack (and draw), lowest first.
  [[nodiscard]] std::vector<const Canvas*> StackedCanvases() const;

  // The component types a hit test tells apart by their description, which is
  // quicker than asking each component what it is.
  struct ElementTypes {
    const TypeInfo* canvas;
    const TypeInfo* rect;
    const TypeInfo* group;
    const TypeInfo* button;
    const TypeInfo* image;
    const TypeInfo* text;
  };

 private:
  void Press(glm::vec2 at);
  void Release(glm::vec2 at);

  World& world_;
  ElementTypes types_;
  std::vector<Handle<Canvas>> canvases_;
  Handle<Button> pressed_;
  bool pressTaken_ = false;
};

}  // namespace platform
