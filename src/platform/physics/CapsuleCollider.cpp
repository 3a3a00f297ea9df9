/*
 * Fits a capsule to its object's scale and stores its axis in files as a letter; the axis's number
 * indexes both the scale vector and the name table.
 */
#include "platform/physics/CapsuleCollider.h"

#include <array>

#include <glm/common.hpp>

namespace platform {
namespace {

// In CapsuleAxis order: Load casts the index found to the enum, Save indexes by it.
constexpr std::array<std::string_view, 3> kAxisNames{"x", "y", "z"};

}  // namespace

ColliderShape CapsuleCollider::ScaledShape(glm::vec3 scale) const {
  const glm::vec3 size = glm::abs(scale);
  const int along = static_cast<int>(axis);
  // The caps stay round: the radius follows the larger of the two cross scales.
  const float across = glm::max(size[(along + 1) % 3], size[(along + 2) % 3]);
  const float scaledRadius = radius * across;
  // Radius 0.5 and height 2 along y, scaled by (3, 1, 1), give radius 1.5 and height max(2, 3) =
  // 3, a ball.
  return {.kind = ColliderShape::Kind::Capsule,
          .radius = scaledRadius,
          .height = glm::max(height * size[along], 2.0f * scaledRadius),
          .axis = along};
}

void FieldCodec<CapsuleAxis>::Load(CapsuleAxis& target, const nlohmann::json& value, ReferenceResolver&) {
  if (value.is_string()) {
    for (std::size_t i = 0; i < kAxisNames.size(); ++i) {
      if (value.get<std::string>() == kAxisNames[i]) {
        target = static_cast<CapsuleAxis>(i);
        return;
      }
    }
  }
  // Non-strings and unknown names both end here, with target unchanged.
  codec_detail::Fail(Expected(), value);
}

nlohmann::json FieldCodec<CapsuleAxis>::Save(CapsuleAxis value) {
  return kAxisNames[static_cast<std::size_t>(value)];
}

}  // namespace platform
