/*
 * Collects vertices in a CPU array and sends them to GL as one triangle list. The constructor
 * fixes the vertex layout once; the Add methods only append, and Flush uploads, draws and empties
 * the array. Program, textures and blending are not recorded with the vertices, so callers must
 * set them before Flush and flush before changing them for other geometry.
 */
#include "platform/render/gl/QuadBatch.h"

#include <cstddef>

#include <epoxy/gl.h>

namespace platform {

QuadBatch::QuadBatch() {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  constexpr GLsizei kStride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  // Each pointer call ties its attribute to the buffer bound now, and the vertex array remembers
  // that. The buffer itself has no storage until the first Flush.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(offsetof(Vertex, colour)));
  glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
}

void QuadBatch::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
}

void QuadBatch::AddQuad(const std::array<glm::vec3, 4>& corners, const std::array<glm::vec2, 4>& uvs,
                        glm::vec4 colour) {
  const auto at = [&](std::size_t i) { return Vertex{corners[i], uvs[i], colour}; };
  // Corners 0 and 2 are shared by both triangles, so a quad adds 6 vertices.
  AddTriangle(at(0), at(1), at(2));
  AddTriangle(at(0), at(2), at(3));
}

void QuadBatch::Flush() {
  if (vertices_.empty()) return;
  glBindVertexArray(vertexArray_);
  // Binding the vertex array does not restore this binding, and the upload below writes to
  // whichever buffer is bound here.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Orphaning the old storage lets the driver keep drawing from it while the
  // new vertices arrive.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  // Clearing keeps the vector's capacity, so later batches of similar size need no new allocation.
  vertices_.clear();
}

}  // namespace platform
