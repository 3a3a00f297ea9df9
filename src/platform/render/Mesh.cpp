/*
 * Appends triangles to a mesh, keeping the last sub-mesh's index count in step with the index
 * list.
 */
#include "platform/render/Mesh.h"

#include <glm/geometric.hpp>

namespace platform {

void Mesh::BeginSubMesh() { subMeshes.push_back(SubMesh{static_cast<std::uint32_t>(indices.size()), 0}); }

void Mesh::AddFlatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  const glm::vec3 front = glm::cross(b - a, c - a);
  const float doubleArea = glm::length(front);
  // The length divides the normal below, so this also keeps out a division by zero.
  if (doubleArea < 1e-9f) return;
  const auto first = static_cast<std::uint32_t>(positions.size());
  for (const glm::vec3 corner : {a, b, c}) {
    positions.push_back(corner);
    normals.push_back(front / doubleArea);
  }
  AddTriangle(first, first + 1, first + 2);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // A mesh with a single slot needs no BeginSubMesh call first.
  if (subMeshes.empty()) BeginSubMesh();
  indices.insert(indices.end(), {a, b, c});
  subMeshes.back().indexCount += 3;
}

}  // namespace platform
