#pragma once

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/physics/Collider.h"

namespace platform {

// The closest thing a ray cast struck. It may be kept: the collider is a weak
// handle, so "if it still exists" is `if (hit.collider)`.
struct RaycastHit {
  Handle<Collider> collider;
  glm::vec3 point{0.0f};
  // The struck surface's outward direction, of length 1.
  glm::vec3 normal{0.0f};
  // From the ray's origin to `point`.
  float distance = 0.0f;

  // The struck collider's object and its transform; null once it is gone.
  [[nodiscard]] GameObject* GetGameObject() const noexcept {
    Collider* struck = collider.Get();
    return struck != nullptr ? &struck->GetGameObject() : nullptr;
  }
  [[nodiscard]] Transform* GetTransform() const noexcept {
    GameObject* object = GetGameObject();
    return object != nullptr ? &object->GetTransform() : nullptr;
  }
};

}  // namespace platform
