#pragma once

#include <cstddef>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/path/EndOfPathInstruction.h"

namespace platform {

// A path sampled into straight pieces, in world space: its vertices, the
// distance from the start to each and the direction of the path there. Places
// between vertices lie on the straight piece; directions blend from one
// vertex's to the next, so a follower turns smoothly.
//
// A closed path runs from its first vertex round to it again, so its vertex
// list ends with a copy of the first. A path of one vertex has length 0 and stays
// there; a default-made one has no vertex and answers with the origin.
class VertexPath {
 public:
  VertexPath() = default;
  // A closed path's vertices go round once; the piece from the last back to the
  // first is added here.
  VertexPath(std::vector<glm::vec3> vertices, bool closed);

  [[nodiscard]] const std::vector<glm::vec3>& Vertices() const noexcept { return vertices_; }
  // Distance along the path from the start to each vertex, in world units.
  [[nodiscard]] const std::vector<float>& Distances() const noexcept { return distances_; }
  // The unit direction of the path at each vertex: the mean of the directions of
  // the pieces either side (zero where the path has none).
  [[nodiscard]] const std::vector<glm::vec3>& Tangents() const noexcept { return tangents_; }
  [[nodiscard]] bool IsClosed() const noexcept { return closed_; }
  [[nodiscard]] float Length() const noexcept { return distances_.empty() ? 0.0f : distances_.back(); }

  // t is a fraction of the length; see EndOfPathInstruction for t outside [0, 1].
  [[nodiscard]] glm::vec3 PointAtTime(float t, EndOfPathInstruction end) const noexcept;
  [[nodiscard]] glm::quat RotationAtTime(float t, EndOfPathInstruction end) const noexcept;
  // Rotations look along the path (+z forward) with their up as near world up as
  // the path allows.
  // Distance in world units from the start, treated as its fraction of the length.
  [[nodiscard]] glm::vec3 PointAtDistance(float distance, EndOfPathInstruction end) const noexcept;
  [[nodiscard]] glm::quat RotationAtDistance(float distance, EndOfPathInstruction end) const noexcept;

  // The distance from the start to the place on the path nearest `point`
  // (found on the straight pieces, not only at vertices).
  [[nodiscard]] float ClosestDistanceAlongPath(glm::vec3 point) const noexcept;

  // t brought into [0, 1] as `end` says.
  [[nodiscard]] static float FractionWithin(float t, EndOfPathInstruction end) noexcept;

 private:
  // A place on the path: the straight piece from vertex `index` to the next, and how far along it (0 to 1).
  struct Place {
    std::size_t index = 0;
    float along = 0.0f;
  };
  [[nodiscard]] Place PlaceAtTime(float t, EndOfPathInstruction end) const noexcept;
  [[nodiscard]] glm::vec3 PointAt(Place place) const noexcept;
  [[nodiscard]] glm::quat RotationAt(Place place) const noexcept;

  std::vector<glm::vec3> vertices_;
  std::vector<float> distances_;
  std::vector<glm::vec3> tangents_;
  bool closed_ = false;
};

}  // namespace platform
