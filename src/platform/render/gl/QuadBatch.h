#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

// Coloured, textured triangles gathered on the CPU and drawn in one call:
// particles, sprites and trails in the world, and every interface element.
// Vertex attribute 0 is the position, 1 the texture coordinate, 2 the colour.
class QuadBatch {
 public:
  struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 colour{1.0f};
  };

  // Needs a current GL context.
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
  // Corners in order round the quad (either way): two triangles 0-1-2, 0-2-3.
  void AddQuad(const std::array<glm::vec3, 4>& corners, const std::array<glm::vec2, 4>& uvs, glm::vec4 colour);
  [[nodiscard]] bool Empty() const noexcept { return vertices_.empty(); }
  // Uploads and draws what was added with the program and state in use, then
  // starts empty again.
  void Flush();

 private:
  std::vector<Vertex> vertices_;
  unsigned vertexArray_ = 0;
  unsigned vertexBuffer_ = 0;
};

}  // namespace platform
