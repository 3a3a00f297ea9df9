#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A ball of `radius` around `center`; the object's largest scale scales it.
class SphereCollider : public Collider {
 public:
  static void Describe(TypeBuilder<SphereCollider>& type) {
    type.Name("SphereCollider");
    DescribeCollider(type);
    type.Field("radius", &SphereCollider::radius);
  }

  float radius = 0.5f;

  [[nodiscard]] ColliderShape ScaledShape(glm::vec3 scale) const override;
};

}  // namespace platform
