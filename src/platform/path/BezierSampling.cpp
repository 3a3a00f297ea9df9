#include "platform/path/BezierSampling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace platform {
namespace {

using Segment = std::array<glm::vec3, 4>;

// Each segment is first walked in this many even steps of its parameter per
// vertex spacing of its control polygon (which is never shorter than the curve),
// and never fewer than the minimum, so the walk is much finer than the vertices
// picked from it. The cap bounds the work for a tiny spacing on a long segment.
constexpr float kStepsPerSpacing = 8.0f;
constexpr std::size_t kFewestSteps = 64;
constexpr std::size_t kMostSteps = 10000;
const float kMostTurnCosine = std::cos(glm::radians(4.0f));
// A finer spacing is taken as this one.
constexpr float kFinestSpacing = 0.01f;
// A step shorter than this has no direction and is passed over.
constexpr float kShortestStep = 1e-7f;

glm::vec3 PointOf(const Segment& s, float u) noexcept {
  const float v = 1.0f - u;
  return v * v * v * s[0] + 3.0f * v * v * u * s[1] + 3.0f * v * u * u * s[2] + u * u * u * s[3];
}

std::vector<Segment> SegmentsOf(const std::vector<glm::vec3>& p, bool closed) {
  std::vector<Segment> segments;
  for (std::size_t i = 0; i + 3 < p.size(); i += 3) segments.push_back({p[i], p[i + 1], p[i + 2], p[i + 3]});
  if (closed && p.back() != p.front()) {
    const glm::vec3 last = p.back();
    const glm::vec3 first = p.front();
    segments.push_back({last, 2.0f * last - p[p.size() - 2], 2.0f * first - p[1], first});
  }
  return segments;
}

// Adds the vertices of one segment after its start, which is already there.
void SampleSegment(const Segment& segment, float spacing, std::vector<glm::vec3>& vertices) {
  const float polygon =
      glm::distance(segment[0], segment[1]) + glm::distance(segment[1], segment[2]) + glm::distance(segment[2], segment[3]);
  const auto steps = std::clamp(static_cast<std::size_t>(std::ceil(kStepsPerSpacing * polygon / spacing)),
                                kFewestSteps, kMostSteps);
  glm::vec3 previous = segment[0];
  glm::vec3 firstDirection(0.0f);
  float sinceVertex = 0.0f;
  for (std::size_t k = 1; k <= steps; ++k) {
    const glm::vec3 next = PointOf(segment, static_cast<float>(k) / static_cast<float>(steps));
    const float stepLength = glm::distance(previous, next);
    if (stepLength < kShortestStep) continue;
    const glm::vec3 direction = (next - previous) / stepLength;
    if (sinceVertex == 0.0f) {
      firstDirection = direction;
    } else if (sinceVertex + stepLength > spacing || glm::dot(firstDirection, direction) < kMostTurnCosine) {
      vertices.push_back(previous);
      sinceVertex = 0.0f;
      firstDirection = direction;
    }
    sinceVertex += stepLength;
    previous = next;
  }
  if (sinceVertex > 0.0f) vertices.push_back(segment[3]);
}

}  // namespace

VertexPath SampleBezier(const BezierPoints& points, bool closed, float vertexSpacing) {
  if (points.SegmentCount() == 0) return {};
  const float spacing = vertexSpacing >= kFinestSpacing ? vertexSpacing : kFinestSpacing;
  std::vector<glm::vec3> vertices{points.values.front()};
  for (const Segment& segment : SegmentsOf(points.values, closed)) SampleSegment(segment, spacing, vertices);
  // The closing segment ends where the path began; the vertex path adds that piece itself.
  if (closed && vertices.size() > 1 && glm::distance(vertices.back(), vertices.front()) < kShortestStep) {
    vertices.pop_back();
  }
  return VertexPath(std::move(vertices), closed);
}

}  // namespace platform
