/*
 * Loads a point list from JSON, refusing counts outside the layout: 5 points fail because 5 % 3 is
 * 2.
 */
#include "platform/path/BezierPoints.h"

#include <string>

namespace platform {

void FieldCodec<BezierPoints>::Load(BezierPoints& target, const nlohmann::json& value,
                                    ReferenceResolver& references) {
  // Parsed into a local, so a refused list leaves target untouched.
  std::vector<glm::vec3> points;
  FieldCodec<std::vector<glm::vec3>>::Load(points, value, references);
  if (!BezierPoints::FitsLayout(points.size())) {
    throw FieldError("expected " + std::string(Expected()) + ", got " + std::to_string(points.size()) + " points");
  }
  target.values = std::move(points);
}

}  // namespace platform
