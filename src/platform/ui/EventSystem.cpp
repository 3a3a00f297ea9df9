#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// What the enclosing objects decide for an element.
struct Enclosing {
  Button* button = nullptr;
  bool clickable = false;
  bool interactable = true;
  bool blocksPointer = true;
};

// Depth first in drawing order, so the last element that contains the point
// is the topmost. Each object's components are looked at once.
void HitTestTree(GameObject& object, const RectFrame& parentFrame, Enclosing enclosing, glm::vec2 point,
                 PointerHit& topmost, const EventSystem::ElementTypes& types, bool isCanvasRoot) {
  const RectTransform* rect = nullptr;
  Button* ownButton = nullptr;
  bool catches = false;
  for (Component* component : object.Components()) {
    const TypeInfo* type = &component->Type();
    // A canvas below another stacks on its own.
    if (type == types.canvas && !isCanvasRoot) return;
    if (type == types.rect) {
      rect = static_cast<const RectTransform*>(component);
      continue;
    }
    if (!component->IsActiveAndEnabled()) continue;
    if (type == types.group) {
      const auto& group = static_cast<const CanvasGroup&>(*component);
      enclosing.interactable &= group.interactable;
      enclosing.blocksPointer &= group.blocksPointer;
    } else if (type == types.button) {
      ownButton = static_cast<Button*>(component);
      catches = true;
    } else if (type == types.image || type == types.text) {
      catches |= static_cast<const Graphic&>(*component).catchesPointer;
    } else if (type != types.canvas) {
      const auto* graphic = dynamic_cast<const Graphic*>(component);
      catches |= graphic != nullptr && graphic->catchesPointer;
    }
  }
  // After the loop: a group on the same object governs its button wherever it is listed.
  if (ownButton != nullptr) {
    enclosing.button = ownButton;
    enclosing.clickable = ownButton->interactable && enclosing.interactable;
  }
  const RectFrame frame = isCanvasRoot || rect == nullptr ? parentFrame : rect->FrameIn(parentFrame);
  if (rect != nullptr && catches && enclosing.blocksPointer && frame.Contains(point)) {
    topmost = PointerHit{&object, enclosing.button, enclosing.clickable};
  }
  for (const Transform* childTransform : object.GetTransform().Children()) {
    GameObject& child = childTransform->GetGameObject();
    if (child.ActiveSelf() && !child.IsBeingDestroyed()) {
      HitTestTree(child, frame, enclosing, point, topmost, types, false);
    }
  }
}

}  // namespace

EventSystem::EventSystem(World& world)
    : world_(world),
      types_{&RegisteredType<Canvas>(world), &RegisteredType<RectTransform>(world),
             &RegisteredType<CanvasGroup>(world), &RegisteredType<Button>(world),
             &RegisteredType<Image>(world), &RegisteredType<Text>(world)} {}

EventSystem& EventSystem::Of(World& world) { return world.SystemOf<EventSystem>(FrameStage::Interface); }

void EventSystem::Step(World& world) {
  const Input& input = world.GetInput();
  const glm::vec2 at = input.PointerPosition();
  // A lift and a press in one frame: if the pointer is held at the end, the
  // lift ended the earlier press; otherwise it was a tap within the frame.
  const bool liftCameFirst = input.PointerHeld();
  if (input.PointerUp() && liftCameFirst) Release(at);
  if (input.PointerDown()) Press(at);
  if (input.PointerUp() && !liftCameFirst) Release(at);
}

PointerHit EventSystem::HitTest(glm::vec2 screenPoint) const {
  PointerHit topmost;
  for (const Canvas* canvas : StackedCanvases()) {
    HitTestTree(canvas->GetGameObject(), canvas->RootFrame(), Enclosing{}, screenPoint, topmost, types_, true);
  }
  return topmost;
}

bool EventSystem::PointerOverInterface() const {
  return HitTest(world_.GetInput().PointerPosition()).element != nullptr;
}

void EventSystem::AddCanvas(Canvas& canvas) { canvases_.emplace_back(canvas); }

void EventSystem::RemoveCanvas(const Canvas& canvas) {
  std::erase_if(canvases_, [&canvas](const Handle<Canvas>& joined) { return joined.Id() == canvas.Id(); });
}

void EventSystem::Press(glm::vec2 at) {
  const PointerHit hit = HitTest(at);
  pressTaken_ = hit.element != nullptr;
  pressed_ = hit.clickable ? hit.button : nullptr;
}

void EventSystem::Release(glm::vec2 at) {
  Button* pressed = std::exchange(pressed_, nullptr).Get();
  if (pressed == nullptr) return;
  const PointerHit hit = HitTest(at);
  if (hit.button == pressed && hit.clickable) pressed->Click();
}

std::vector<const Canvas*> EventSystem::StackedCanvases() const {
  std::vector<const Canvas*> stacked;
  for (const Handle<Canvas>& handle : canvases_) {
    const Canvas* canvas = handle.Get();
    if (canvas != nullptr && !canvas->GetGameObject().IsBeingDestroyed()) stacked.push_back(canvas);
  }
  std::stable_sort(stacked.begin(), stacked.end(),
                   [](const Canvas* lower, const Canvas* upper) { return lower->sortingOrder < upper->sortingOrder; });
  return stacked;
}

}  // namespace platform
