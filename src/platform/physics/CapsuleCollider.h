#pragma once

#include <string_view>

#include "platform/core/FieldCodec.h"
#include "platform/physics/Collider.h"

namespace platform {

// The object axis a capsule's length lies along; "x", "y" or "z" in files.
enum class CapsuleAxis { X, Y, Z };

template <>
struct FieldCodec<CapsuleAxis> : PlainCopy<CapsuleAxis> {
  static std::string_view Expected() { return "\"x\", \"y\" or \"z\""; }
  static void Load(CapsuleAxis& target, const nlohmann::json& value, ReferenceResolver&);
  static nlohmann::json Save(CapsuleAxis value);
};

// A cylinder with half-ball caps around `center`: `height` is its whole length
// along `axis`, caps included (never less than the two caps), `radius` that of
// the cylinder and the caps.
class CapsuleCollider : public Collider {
 public:
  static void Describe(TypeBuilder<CapsuleCollider>& type) {
    type.Name("CapsuleCollider");
    DescribeCollider(type);
    type.Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("axis", &CapsuleCollider::axis);
  }

  float radius = 0.5f;
  float height = 2.0f;
  CapsuleAxis axis = CapsuleAxis::Y;

  [[nodiscard]] ColliderShape ScaledShape(glm::vec3 scale) const override;
};

}  // namespace platform
