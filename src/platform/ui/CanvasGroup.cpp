#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace platform {
namespace {

template <class Visit>
void ForEachEnabledGroupAt(const GameObject& object, Visit&& visit) {
  for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->GetParent()) {
    for (const Component* component : at->GetGameObject().Components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(component);
      if (group != nullptr && group->IsActiveAndEnabled()) visit(*group);
    }
  }
}

}  // namespace

float CanvasGroup::AlphaAt(const GameObject& object) noexcept {
  float alpha = 1.0f;
  ForEachEnabledGroupAt(object, [&alpha](const CanvasGroup& group) { alpha *= group.Alpha(); });
  return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) noexcept {
  bool interactable = true;
  ForEachEnabledGroupAt(object, [&interactable](const CanvasGroup& group) { interactable &= group.interactable; });
  return interactable;
}

}  // namespace platform
