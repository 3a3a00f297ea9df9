/*
 * Answers position, rotation and nearest-place queries on a polyline. The constructor builds
 * parallel arrays of vertices, running distances and tangents. Time queries fold t into [0, 1],
 * find the piece holding that distance and blend between its two ends; distance queries first
 * divide by the length and then take the same route. Paths of fewer than two vertices have no
 * piece to index, so the queries answer them separately.
 */
#include "platform/path/VertexPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/core/EulerAngles.h"

namespace platform {
namespace {

// The unit direction of `v`, or zero for a vector too short to have one.
glm::vec3 DirectionOf(glm::vec3 v) noexcept {
  const float length = glm::length(v);
  return length > 1e-12f ? v / length : glm::vec3(0.0f);
}

}  // namespace

VertexPath::VertexPath(std::vector<glm::vec3> vertices, bool closed)
    : vertices_(std::move(vertices)), closed_(closed && vertices_.size() > 1) {
  // Repeating the first vertex makes the closing piece an ordinary one, so later loops need no
  // wrap-around.
  if (closed_) vertices_.push_back(vertices_.front());
  const std::size_t count = vertices_.size();
  distances_.resize(count, 0.0f);
  for (std::size_t i = 1; i < count; ++i) {
    distances_[i] = distances_[i - 1] + glm::distance(vertices_[i - 1], vertices_[i]);
  }
  tangents_.resize(count, glm::vec3(0.0f));
  if (count < 2) return;
  auto piece = [&](std::size_t i) { return DirectionOf(vertices_[i + 1] - vertices_[i]); };
  // Summing unit directions makes the tangent bisect the corner whatever the lengths of the two
  // pieces; an exact reversal sums to zero.
  for (std::size_t i = 1; i + 1 < count; ++i) tangents_[i] = DirectionOf(piece(i - 1) + piece(i));
  if (closed_) {
    // Both ends share one tangent, so the rotation does not jump where a closed path wraps.
    tangents_.front() = DirectionOf(piece(count - 2) + piece(0));
    tangents_.back() = tangents_.front();
  } else {
    tangents_.front() = piece(0);
    tangents_.back() = piece(count - 2);
  }
}

float VertexPath::FractionWithin(float t, EndOfPathInstruction end) noexcept {
  // NaN compares false and becomes 0, as does negative infinity; positive infinity becomes 1.
  if (!std::isfinite(t)) return t > 0.0f ? 1.0f : 0.0f;
  if (t >= 0.0f && t <= 1.0f) return t;
  switch (end) {
    case EndOfPathInstruction::Loop:
      // Flooring also wraps negatives forwards: -0.25 - (-1) = 0.75.
      return t - std::floor(t);
    case EndOfPathInstruction::Reverse: {
      // The pattern repeats every 2: 1.25 folds back to 0.75, while 2.25 gives 0.25.
      const float inPeriod = t - 2.0f * std::floor(t / 2.0f);
      return inPeriod <= 1.0f ? inPeriod : 2.0f - inPeriod;
    }
    case EndOfPathInstruction::Stop:
      break;
  }
  return glm::clamp(t, 0.0f, 1.0f);
}

VertexPath::Place VertexPath::PlaceAtTime(float t, EndOfPathInstruction end) const noexcept {
  if (vertices_.size() < 2) return {};
  const float distance = FractionWithin(t, end) * Length();
  // Finds the first vertex beyond the distance; the piece starts one before it. With distances 0,
  // 2, 5 and distance 3 that is index 1, a third of the way along. At the very end, the cap at
  // size - 2 selects the last piece, with along 1.
  const auto after = std::upper_bound(distances_.begin(), distances_.end(), distance);
  const std::size_t index =
      std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(after - distances_.begin() - 1, 0)),
               vertices_.size() - 2);
  const float pieceLength = distances_[index + 1] - distances_[index];
  const float along = pieceLength > 0.0f ? (distance - distances_[index]) / pieceLength : 0.0f;
  return {index, glm::clamp(along, 0.0f, 1.0f)};
}

glm::vec3 VertexPath::PointAt(Place place) const noexcept {
  if (vertices_.empty()) return glm::vec3(0.0f);
  if (vertices_.size() == 1) return vertices_.front();
  return glm::mix(vertices_[place.index], vertices_[place.index + 1], place.along);
}

glm::quat VertexPath::RotationAt(Place place) const noexcept {
  if (vertices_.size() < 2) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return LookRotation(glm::mix(tangents_[place.index], tangents_[place.index + 1], place.along));
}

glm::vec3 VertexPath::PointAtTime(float t, EndOfPathInstruction end) const noexcept {
  return PointAt(PlaceAtTime(t, end));
}

glm::quat VertexPath::RotationAtTime(float t, EndOfPathInstruction end) const noexcept {
  return RotationAt(PlaceAtTime(t, end));
}

glm::vec3 VertexPath::PointAtDistance(float distance, EndOfPathInstruction end) const noexcept {
  const float length = Length();
  // A path without length maps every distance to 0 instead of dividing by zero.
  return PointAtTime(length > 0.0f ? distance / length : 0.0f, end);
}

glm::quat VertexPath::RotationAtDistance(float distance, EndOfPathInstruction end) const noexcept {
  const float length = Length();
  return RotationAtTime(length > 0.0f ? distance / length : 0.0f, end);
}

float VertexPath::ClosestDistanceAlongPath(glm::vec3 point) const noexcept {
  float nearestSquared = std::numeric_limits<float>::max();
  float nearestDistance = 0.0f;
  for (std::size_t i = 0; i + 1 < vertices_.size(); ++i) {
    const glm::vec3 piece = vertices_[i + 1] - vertices_[i];
    const float pieceSquared = glm::dot(piece, piece);
    // Projects the point onto the piece and clamps to its ends; a zero-length piece counts as its
    // start vertex.
    const float along =
        pieceSquared > 0.0f ? glm::clamp(glm::dot(point - vertices_[i], piece) / pieceSquared, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 offset = vertices_[i] + along * piece - point;
    const float squared = glm::dot(offset, offset);
    // The strict comparison keeps the earliest place when several are equally near.
    if (squared < nearestSquared) {
      nearestSquared = squared;
      nearestDistance = distances_[i] + along * (distances_[i + 1] - distances_[i]);
    }
  }
  return nearestDistance;
}

}  // namespace platform
