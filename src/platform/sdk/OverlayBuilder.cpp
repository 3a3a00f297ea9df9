/*
 * Assembles interface objects in code, from a root canvas down to labelled buttons. The pieces
 * build on each other: a button is a pinned rectangle with an image and a label, and a label is a
 * pinned rectangle with text. The world creates the objects; the builder keeps none of them, so
 * callers hold on to what they need.
 */
#include "platform/sdk/OverlayBuilder.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

constexpr Color kButtonColor{0.25f, 0.25f, 0.3f, 1.0f};

}  // namespace

GameObject& OverlayBuilder::MakeCanvas(std::string name, int sortingOrder) {
  GameObject& object = world_.CreateObject(std::move(name));
  object.AddComponent<Canvas>().sortingOrder = sortingOrder;
  world_.DontDestroyOnLoad(object);
  return object;
}

RectTransform& OverlayBuilder::MakeBackdrop(std::string name, GameObject& parent, Color color) {
  GameObject& object = world_.CreateObject(std::move(name), &parent.GetTransform());
  auto& rect = object.AddComponent<RectTransform>();
  // Anchors at opposite corners with no extra size make the rectangle follow its parent's size.
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  object.AddComponent<Image>().SetColor(color);
  return rect;
}

RectTransform& OverlayBuilder::MakeRect(std::string name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                                        glm::vec2 size) {
  GameObject& object = world_.CreateObject(std::move(name), &parent.GetTransform());
  auto& rect = object.AddComponent<RectTransform>();
  // With both anchors at one point the size delta is the plain size, whatever the parent measures.
  rect.SetAnchorMin(anchor);
  rect.SetAnchorMax(anchor);
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

Text& OverlayBuilder::MakeLabel(std::string name, GameObject& parent, std::string text, float fontSize,
                                glm::vec2 position, glm::vec2 size) {
  // Anchored at the centre, so a position of zero puts the label in the middle of its parent.
  auto& label = MakeRect(std::move(name), parent, {0.5f, 0.5f}, position, size).GetGameObject().AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  return label;
}

Button& OverlayBuilder::MakeButton(std::string name, GameObject& parent, std::string label, glm::vec2 anchor,
                                   glm::vec2 position, glm::vec2 size, ClickBinding binding) {
  GameObject& object = MakeRect(std::move(name), parent, anchor, position, size).GetGameObject();
  object.AddComponent<Image>().SetColor(kButtonColor);
  auto& button = object.AddComponent<Button>();
  button.onClick.push_back(std::move(binding));
  // The label fills the button, with text at 40% of its height: a button 100 high gets size 40.
  MakeLabel("Label", object, std::move(label), size.y * 0.4f, {0.0f, 0.0f}, size);
  return button;
}

}  // namespace platform
