#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace platform {

// A run of a mesh's indices drawn with one material slot.
struct SubMesh {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

// Triangles ready for a vertex buffer: positions and normals side by side, one
// per vertex, and three indices per triangle.
//
// Winding: seen from its front (outside), a triangle's vertices go clockwise,
// the usual rule of a left-handed frame. With the ordinary cross product,
// cross(b - a, c - a) then points out of the front; the GL backend culls with
// glFrontFace(GL_CW).
struct Mesh {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<std::uint32_t> indices;
  // One per material slot, in slot order, together covering every index.
  std::vector<SubMesh> subMeshes;

  [[nodiscard]] std::size_t TriangleCount() const noexcept { return indices.size() / 3; }

  // Starts the next material slot's run of triangles.
  void BeginSubMesh();
  // Appends a triangle with vertices of its own carrying the face's normal: the
  // flat-shaded look. A triangle without area, which has no face to show, is
  // left out.
  void AddFlatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
  // Appends a triangle of existing vertices to the current sub-mesh.
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
};

}  // namespace platform
