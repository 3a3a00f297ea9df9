/*
 * Runs a button's click bindings and answers, without calling anything, whether a click would
 * reach a given operation. Both walk onClick in order, but the query also looks inside relays,
 * while a click simply calls whatever each binding targets.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ClickRelay.h"

namespace platform {
namespace {

// Depth-first search through relays. The shared list stops cycles: if relay A calls B and B calls
// A, the second visit to A is skipped, and A's remaining bindings are still examined by the outer
// call.
bool LeadsTo(const std::vector<ClickBinding>& bindings, std::string_view componentType, std::string_view operation,
             std::vector<const Component*>& followedRelays) {
  for (const ClickBinding& binding : bindings) {
    if (binding.Calls(componentType, operation)) return true;
    const Component* target = binding.TargetComponent();
    const auto* relay = dynamic_cast<const ClickRelay*>(target);
    if (relay == nullptr || std::find(followedRelays.begin(), followedRelays.end(), target) != followedRelays.end()) {
      continue;
    }
    followedRelays.push_back(target);
    if (LeadsTo(relay->RelayedBindings(), componentType, operation, followedRelays)) return true;
  }
  return false;
}

}  // namespace

bool Button::IsClickable() const noexcept {
  return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetGameObject());
}

// Does not test IsClickable, so a caller that wants that condition must check it first.
void Button::Click() {
  World& world = GetWorld();
  // A binding may destroy or rebuild this button; work from a copy.
  const std::vector<ClickBinding> bindings = onClick;
  const std::string sound = clickSound;
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    const ClickBinding& binding = bindings[i];
    // Looked up just before each call, because an earlier binding may have destroyed this one's
    // target. Later bindings still run, and the logged index counts from 0.
    if (!binding.target) {
      world.GetLog().Error("'{}': Button onClick/{}: the target of {}.{} no longer exists", GetTransform().Path(), i,
                           binding.component, binding.operation);
      continue;
    }
    Component* target = binding.TargetComponent();
    if (target == nullptr) {
      world.GetLog().Error("'{}': Button onClick/{}: '{}' has no component {}", GetTransform().Path(), i,
                           binding.target->GetTransform().Path(), binding.component);
      continue;
    }
    world.Call(*target, binding.operation, binding.argument);
  }
  // After the bindings, so a press that turns the sound on is heard and one that turns it off is not.
  if (!sound.empty()) Audio::Of(world).Play(sound, {.followsTime = false});
}

bool Button::ClickLeadsTo(std::string_view componentType, std::string_view operation) const {
  std::vector<const Component*> followedRelays;
  return LeadsTo(onClick, componentType, operation, followedRelays);
}

}  // namespace platform
