#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A box of `size` (edge lengths along the object's axes) around `center`.
class BoxCollider : public Collider {
 public:
  static void Describe(TypeBuilder<BoxCollider>& type) {
    type.Name("BoxCollider");
    DescribeCollider(type);
    type.Field("size", &BoxCollider::size);
  }

  glm::vec3 size{1.0f};

  [[nodiscard]] ColliderShape ScaledShape(glm::vec3 scale) const override;
};

}  // namespace platform
