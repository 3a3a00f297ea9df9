#include "platform/physics/detail/ShapeOverlap.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace platform {
namespace {

// A sphere or a capsule as the points within `radius` of a segment (a point
// for a sphere).
struct Rounded {
  glm::vec3 from;
  glm::vec3 to;
  float radius;
};

// A box as its centre, its axes and its half extents along them.
struct Box {
  glm::vec3 centre;
  glm::mat3 axes;
  glm::vec3 half;
};

Rounded RoundedOf(const PlacedShape& placed) {
  const ColliderShape& shape = placed.shape;
  if (shape.kind == ColliderShape::Kind::Sphere) return {placed.position, placed.position, shape.radius};
  glm::vec3 along(0.0f);
  along[shape.axis] = std::max(0.5f * shape.height - shape.radius, 0.0f);
  const glm::vec3 reach = placed.axes * along;
  return {placed.position - reach, placed.position + reach, shape.radius};
}

Box BoxOf(const PlacedShape& placed) {
  return {placed.position, placed.axes, placed.shape.halfExtents};
}

// Ericson, Real-Time Collision Detection, 5.1.9: the closest points of two
// segments, either of which may be a single point.
float SegmentSegmentDistanceSquared(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2) {
  constexpr float kPoint = 1e-12f;
  const glm::vec3 d1 = q1 - p1;
  const glm::vec3 d2 = q2 - p2;
  const glm::vec3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  if (a <= kPoint && e <= kPoint) {
    // both points
  } else if (a <= kPoint) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kPoint) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denominator = a * e - b * b;
      s = denominator > 0.0f ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const glm::vec3 between = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(between, between);
}

// From a point given in the box's frame to the nearest point of the box.
float PointBoxDistanceSquared(glm::vec3 local, glm::vec3 half) {
  const glm::vec3 outside = glm::max(glm::abs(local) - half, glm::vec3(0.0f));
  return glm::dot(outside, outside);
}

bool RoundedOverlapsRounded(const Rounded& a, const Rounded& b) {
  const float reach = a.radius + b.radius;
  return SegmentSegmentDistanceSquared(a.from, a.to, b.from, b.to) < reach * reach;
}

// The distance from a box to the points of a segment is convex along it, so a
// golden-section search finds its least value; the ends and the middle are
// tried first, as they settle most cases at once.
bool RoundedOverlapsBox(const Rounded& rounded, const Box& box) {
  const glm::mat3 toBox = glm::transpose(box.axes);
  const glm::vec3 from = toBox * (rounded.from - box.centre);
  const glm::vec3 to = toBox * (rounded.to - box.centre);
  const float reachSquared = rounded.radius * rounded.radius;
  auto distanceAt = [&](float t) { return PointBoxDistanceSquared(from + (to - from) * t, box.half); };
  if (distanceAt(0.0f) < reachSquared || distanceAt(1.0f) < reachSquared || distanceAt(0.5f) < reachSquared) {
    return true;
  }
  if (from == to) return false;
  constexpr float kGolden = 0.618034f;
  constexpr int kSteps = 40;
  float low = 0.0f;
  float high = 1.0f;
  float left = high - kGolden * (high - low);
  float right = low + kGolden * (high - low);
  float atLeft = distanceAt(left);
  float atRight = distanceAt(right);
  for (int step = 0; step < kSteps; ++step) {
    if (std::min(atLeft, atRight) < reachSquared) return true;
    if (atLeft < atRight) {
      high = right;
      right = left;
      atRight = atLeft;
      left = high - kGolden * (high - low);
      atLeft = distanceAt(left);
    } else {
      low = left;
      left = right;
      atLeft = atRight;
      right = low + kGolden * (high - low);
      atRight = distanceAt(right);
    }
  }
  return std::min(atLeft, atRight) < reachSquared;
}

// Ericson 4.4.1: two boxes are apart exactly when one of their 15 candidate
// axes separates them; a gap of nothing (faces touching) counts as apart.
bool BoxOverlapsBox(const Box& a, const Box& b) {
  constexpr float kParallel = 1e-6f;
  glm::mat3 rotation;
  glm::mat3 absolute;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      rotation[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absolute[i][j] = std::abs(rotation[i][j]) + kParallel;
    }
  }
  const glm::vec3 offset = b.centre - a.centre;
  const glm::vec3 t(glm::dot(offset, a.axes[0]), glm::dot(offset, a.axes[1]), glm::dot(offset, a.axes[2]));
  for (int i = 0; i < 3; ++i) {
    const float reach = a.half[i] + b.half[0] * absolute[i][0] + b.half[1] * absolute[i][1] + b.half[2] * absolute[i][2];
    if (std::abs(t[i]) >= reach) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float reach = a.half[0] * absolute[0][j] + a.half[1] * absolute[1][j] + a.half[2] * absolute[2][j] + b.half[j];
    if (std::abs(t[0] * rotation[0][j] + t[1] * rotation[1][j] + t[2] * rotation[2][j]) >= reach) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float reachA = a.half[i1] * absolute[i2][j] + a.half[i2] * absolute[i1][j];
      const float reachB = b.half[j1] * absolute[i][j2] + b.half[j2] * absolute[i][j1];
      const float distance = std::abs(t[i2] * rotation[i1][j] - t[i1] * rotation[i2][j]);
      if (distance >= reachA + reachB) return false;
    }
  }
  return true;
}

bool IsBox(const PlacedShape& placed) { return placed.shape.kind == ColliderShape::Kind::Box; }

}  // namespace

bool ShapesOverlap(const PlacedShape& a, const PlacedShape& b) noexcept {
  if (IsBox(a) && IsBox(b)) return BoxOverlapsBox(BoxOf(a), BoxOf(b));
  if (IsBox(a)) return RoundedOverlapsBox(RoundedOf(b), BoxOf(a));
  if (IsBox(b)) return RoundedOverlapsBox(RoundedOf(a), BoxOf(b));
  return RoundedOverlapsRounded(RoundedOf(a), RoundedOf(b));
}

}  // namespace platform
