#include "platform/physics/detail/ShapeRay.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/vector_relational.hpp>

namespace platform {
namespace {

// Bullet's convex cast takes a ray that comes within 0.01 of a shape for a
// touch, and within that its verdict is its iteration's. Twice that far from
// the surface, either way, it is certain.
constexpr float kUndecided = 0.02f;

// A ray in the shape's own frame: the shape's centre at the origin, its axes
// the frame's.
struct LocalRay {
  glm::vec3 start;
  glm::vec3 along;  // start to end
};

// The first entry into the ball of `radius` around `centre`, from outside.
std::optional<RayEntry> EnterBall(const LocalRay& ray, glm::vec3 centre, float radius) {
  const glm::vec3 offset = ray.start - centre;
  const float a = glm::dot(ray.along, ray.along);
  const float b = glm::dot(offset, ray.along);
  const float c = glm::dot(offset, offset) - radius * radius;
  if (c <= 0.0f || b >= 0.0f) return std::nullopt;
  const float discriminant = b * b - a * c;
  if (discriminant < 0.0f) return std::nullopt;
  // The nearer root, in the form that loses no digits when it is close to 0.
  const float t = c / (-b + std::sqrt(discriminant));
  if (t > 1.0f) return std::nullopt;
  return RayEntry{t, glm::normalize(offset + t * ray.along)};
}

// The first entry through the side of a cylinder of `radius` round `axis`,
// reaching `halfLength` each way; the ends are inside the capsule's caps.
std::optional<RayEntry> EnterCylinderSide(const LocalRay& ray, int axis, float halfLength, float radius) {
  glm::vec3 offset = ray.start;
  glm::vec3 across = ray.along;
  offset[axis] = 0.0f;
  across[axis] = 0.0f;
  const float a = glm::dot(across, across);
  const float b = glm::dot(offset, across);
  const float c = glm::dot(offset, offset) - radius * radius;
  if (a == 0.0f || c <= 0.0f || b >= 0.0f) return std::nullopt;
  const float discriminant = b * b - a * c;
  if (discriminant < 0.0f) return std::nullopt;
  const float t = c / (-b + std::sqrt(discriminant));
  if (t > 1.0f || std::abs(ray.start[axis] + t * ray.along[axis]) > halfLength) return std::nullopt;
  return RayEntry{t, glm::normalize(offset + t * across)};
}

float HalfCore(const ColliderShape& capsule) { return std::max(0.5f * capsule.height - capsule.radius, 0.0f); }

// Whether the point is inside the shape or on its surface.
bool Holds(const ColliderShape& shape, glm::vec3 point) {
  switch (shape.kind) {
    case ColliderShape::Kind::Sphere:
      return glm::dot(point, point) <= shape.radius * shape.radius;
    case ColliderShape::Kind::Capsule: {
      const float halfCore = HalfCore(shape);
      glm::vec3 core(0.0f);
      core[shape.axis] = std::clamp(point[shape.axis], -halfCore, halfCore);
      const glm::vec3 fromCore = point - core;
      return glm::dot(fromCore, fromCore) <= shape.radius * shape.radius;
    }
    case ColliderShape::Kind::Box:
      return glm::all(glm::lessThanEqual(glm::abs(point), shape.halfExtents));
  }
  return false;
}

std::optional<RayEntry> EnterCapsule(const LocalRay& ray, const ColliderShape& shape) {
  const int axis = shape.axis;
  const float halfLength = HalfCore(shape);
  if (Holds(shape, ray.start)) return std::nullopt;
  // The capsule is its side and its two caps: the ray, starting outside all
  // three, enters the capsule where it enters the first of them.
  glm::vec3 cap(0.0f);
  cap[axis] = halfLength;
  std::optional<RayEntry> first = EnterCylinderSide(ray, axis, halfLength, shape.radius);
  for (const glm::vec3 centre : {cap, -cap}) {
    const std::optional<RayEntry> entry = EnterBall(ray, centre, shape.radius);
    if (entry && (!first || entry->fraction < first->fraction)) first = entry;
  }
  return first;
}

// Slabs: the ray is in the box where it is between the two faces of every axis.
std::optional<RayEntry> EnterBox(const LocalRay& ray, glm::vec3 half) {
  if (glm::all(glm::lessThanEqual(glm::abs(ray.start), half))) return std::nullopt;
  float enter = 0.0f;
  float leave = 1.0f;
  int enteredOn = -1;
  for (int axis = 0; axis < 3; ++axis) {
    const float start = ray.start[axis];
    const float along = ray.along[axis];
    if (along == 0.0f) {
      if (std::abs(start) > half[axis]) return std::nullopt;
      continue;
    }
    const float near = (-std::copysign(half[axis], along) - start) / along;
    const float far = (std::copysign(half[axis], along) - start) / along;
    if (near > enter) {
      enter = near;
      enteredOn = axis;
    }
    leave = std::min(leave, far);
  }
  if (enteredOn < 0 || enter > leave) return std::nullopt;
  glm::vec3 normal(0.0f);
  normal[enteredOn] = ray.along[enteredOn] > 0.0f ? -1.0f : 1.0f;
  return RayEntry{enter, normal};
}

std::optional<RayEntry> EnterShape(const LocalRay& ray, const ColliderShape& shape) {
  switch (shape.kind) {
    case ColliderShape::Kind::Sphere:
      return EnterBall(ray, glm::vec3(0.0f), shape.radius);
    case ColliderShape::Kind::Capsule:
      return EnterCapsule(ray, shape);
    case ColliderShape::Kind::Box:
      return EnterBox(ray, shape.halfExtents);
  }
  return std::nullopt;
}

// The shape grown by `reach` all round (a box's corners a little more), or
// shrunk for a reach below 0; none when nothing is left of it.
std::optional<ColliderShape> Grown(ColliderShape shape, float reach) {
  shape.radius += reach;
  shape.height += 2.0f * reach;
  shape.halfExtents += reach;
  const bool left = shape.kind == ColliderShape::Kind::Box
                        ? glm::all(glm::greaterThan(shape.halfExtents, glm::vec3(0.0f)))
                        : shape.radius > 0.0f;
  return left ? std::optional(shape) : std::nullopt;
}

}  // namespace

RayVerdict JudgeRay(const PlacedShape& placed, glm::vec3 from, glm::vec3 to) noexcept {
  // The axes are a rotation: turning back is their transpose.
  const glm::mat3 back = glm::transpose(placed.axes);
  const LocalRay ray{back * (from - placed.position), back * (to - from)};
  if (glm::dot(ray.along, ray.along) == 0.0f || Holds(placed.shape, ray.start)) return {};
  const std::optional<ColliderShape> core = Grown(placed.shape, -kUndecided);
  if (core && EnterShape(ray, *core)) {
    RayEntry entry = *EnterShape(ray, placed.shape);
    entry.normal = placed.axes * entry.normal;
    return {RayVerdict::Kind::Enters, entry};
  }
  const std::optional<ColliderShape> reach = Grown(placed.shape, kUndecided);
  if (!Holds(*reach, ray.start) && !EnterShape(ray, *reach)) return {};
  return {.kind = RayVerdict::Kind::Undecided, .entry = {}};
}

}  // namespace platform
