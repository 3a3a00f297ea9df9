#include "platform/render/PrimitiveMesh.h"

#include <cmath>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>

namespace platform {
namespace {

// Around the vertical axis: enough sides to read as round, few enough to look
// faceted.
constexpr int kSegments = 16;
// Steps from pole to pole of the sphere; the capsule's caps take half each.
constexpr int kLatitudeSteps = 8;
constexpr float kRadius = 0.5f;

// A flat face seen from the front with `right` pointing right and `up` up;
// both are half the face's extent.
void AddFace(Mesh& mesh, glm::vec3 centre, glm::vec3 right, glm::vec3 up) {
  const glm::vec3 bottomLeft = centre - right - up;
  const glm::vec3 bottomRight = centre + right - up;
  const glm::vec3 topRight = centre + right + up;
  const glm::vec3 topLeft = centre - right + up;
  const glm::vec3 normal = glm::normalize(glm::cross(up, right));
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  for (const glm::vec3 corner : {bottomLeft, bottomRight, topRight, topLeft}) {
    mesh.positions.push_back(corner);
    mesh.normals.push_back(normal);
  }
  mesh.AddTriangle(first, first + 3, first + 2);
  mesh.AddTriangle(first, first + 2, first + 1);
}

Mesh Box() {
  Mesh mesh;
  const glm::vec3 x{kRadius, 0, 0};
  const glm::vec3 y{0, kRadius, 0};
  const glm::vec3 z{0, 0, kRadius};
  AddFace(mesh, -z, x, y);
  AddFace(mesh, z, -x, y);
  AddFace(mesh, x, z, y);
  AddFace(mesh, -x, -z, y);
  AddFace(mesh, y, x, z);
  AddFace(mesh, -y, x, -z);
  return mesh;
}

// A surface of revolution about the y axis: the profile's points are
// (distance from the axis, height) from the bottom up. A point on the axis
// closes the surface there; the bands that would be slivers are left out.
Mesh Revolve(const std::vector<glm::vec2>& profile) {
  Mesh mesh;
  auto at = [&profile](std::size_t ring, int segment) {
    const float angle = glm::two_pi<float>() * static_cast<float>(segment % kSegments) / kSegments;
    const glm::vec2 point = profile[ring];
    // sin(pi) is not quite 0: a pole must sit exactly on the axis, or its band
    // keeps slivers that face any way.
    const float distance = point.x < 1e-6f ? 0.0f : point.x;
    return glm::vec3(distance * std::cos(angle), point.y, distance * std::sin(angle));
  };
  for (std::size_t ring = 0; ring + 1 < profile.size(); ++ring) {
    for (int segment = 0; segment < kSegments; ++segment) {
      const glm::vec3 lowerLeft = at(ring, segment);
      const glm::vec3 lowerRight = at(ring, segment + 1);
      const glm::vec3 upperRight = at(ring + 1, segment + 1);
      const glm::vec3 upperLeft = at(ring + 1, segment);
      mesh.AddFlatTriangle(lowerLeft, upperLeft, upperRight);
      mesh.AddFlatTriangle(lowerLeft, upperRight, lowerRight);
    }
  }
  return mesh;
}

// Points of a half circle of radius kRadius around height `centre`, from angle
// `from` to `to` (0 at the bottom pole, pi at the top), in `steps` steps.
void AddArc(std::vector<glm::vec2>& profile, float centre, float from, float to, int steps) {
  for (int step = 0; step <= steps; ++step) {
    const float angle = from + (to - from) * static_cast<float>(step) / static_cast<float>(steps);
    profile.emplace_back(kRadius * std::sin(angle), centre - kRadius * std::cos(angle));
  }
}

Mesh Sphere() {
  std::vector<glm::vec2> profile;
  AddArc(profile, 0.0f, 0.0f, glm::pi<float>(), kLatitudeSteps);
  return Revolve(profile);
}

Mesh Capsule() {
  std::vector<glm::vec2> profile;
  AddArc(profile, -kRadius, 0.0f, glm::half_pi<float>(), kLatitudeSteps / 2);
  AddArc(profile, kRadius, glm::half_pi<float>(), glm::pi<float>(), kLatitudeSteps / 2);
  return Revolve(profile);
}

Mesh Cylinder() { return Revolve({{0.0f, -kRadius}, {kRadius, -kRadius}, {kRadius, kRadius}, {0.0f, kRadius}}); }

Mesh Plane() {
  Mesh mesh;
  AddFace(mesh, glm::vec3(0), {kRadius, 0, 0}, {0, 0, kRadius});
  return mesh;
}

Mesh Quad() {
  Mesh mesh;
  AddFace(mesh, glm::vec3(0), {kRadius, 0, 0}, {0, kRadius, 0});
  return mesh;
}

}  // namespace

Mesh PrimitiveMesh::Build(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box: return Box();
    case PrimitiveShape::Sphere: return Sphere();
    case PrimitiveShape::Capsule: return Capsule();
    case PrimitiveShape::Cylinder: return Cylinder();
    case PrimitiveShape::Plane: return Plane();
    case PrimitiveShape::Quad: return Quad();
  }
  return {};
}

std::optional<PrimitiveShape> PrimitiveMesh::Named(std::string_view name) noexcept {
  constexpr std::pair<std::string_view, PrimitiveShape> kNames[] = {
      {"box", PrimitiveShape::Box},           {"sphere", PrimitiveShape::Sphere}, {"capsule", PrimitiveShape::Capsule},
      {"cylinder", PrimitiveShape::Cylinder}, {"plane", PrimitiveShape::Plane},   {"quad", PrimitiveShape::Quad}};
  for (const auto& [shapeName, shape] : kNames) {
    if (shapeName == name) return shape;
  }
  return std::nullopt;
}

}  // namespace platform
