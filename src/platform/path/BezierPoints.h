#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/FieldCodec.h"

namespace platform {

// The anchors and controls of a chain of cubic Bezier segments, in the order
//   anchor, control, control, anchor, control, control, anchor, ...
// Each segment runs from an anchor through the two controls after it to the
// next anchor, so the list holds 3n + 1 points for n segments (at least one).
struct BezierPoints {
  std::vector<glm::vec3> values;

  [[nodiscard]] static bool FitsLayout(std::size_t count) noexcept { return count >= 4 && count % 3 == 1; }
  [[nodiscard]] std::size_t SegmentCount() const noexcept { return FitsLayout(values.size()) ? values.size() / 3 : 0; }
  [[nodiscard]] bool operator==(const BezierPoints&) const = default;
};

// Written as the plain list [[x, y, z], ...]; a list that does not fit the
// layout is refused when the scene loads.
template <>
struct FieldCodec<BezierPoints> : PlainCopy<BezierPoints> {
  static std::string_view Expected() {
    return "3n + 1 points [x, y, z] (anchor, control, control, anchor, ...; at least 2 anchors)";
  }
  static void Load(BezierPoints& target, const nlohmann::json& value, ReferenceResolver& references);
  static nlohmann::json Save(const BezierPoints& value) { return FieldCodec<std::vector<glm::vec3>>::Save(value.values); }
};

}  // namespace platform
