/*
 * Turns meshes into GL vertex and index buffers on demand and draws ranges of them. Get looks a
 * mesh up by its address and uploads it on a miss; DrawSubMesh then needs only the returned names.
 * Each entry watches its mesh through a weak pointer, so the cache never keeps one alive. A
 * current GL context is needed throughout, destruction included.
 */
#include "platform/render/gl/GpuMeshCache.h"

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>
#include <glm/vec3.hpp>

namespace platform {

GpuMeshCache::~GpuMeshCache() {
  for (const auto& [key, entry] : entries_) Free(entry.gpu);
}

const GpuMesh& GpuMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  // An address alone does not prove a match: a new mesh may be allocated where a dead one was. The
  // expired weak pointer tells them apart and forces an upload.
  if (const auto found = entries_.find(mesh.get()); found != entries_.end() && !found->second.mesh.expired()) {
    return found->second.gpu;
  }
  // Must come before the insertion below, which would otherwise overwrite a dead entry at the same
  // address and lose its buffer names unfreed.
  DropExpired();
  GpuMesh gpu;
  std::vector<glm::vec3> interleaved;
  interleaved.reserve(mesh->positions.size() * 2);
  for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
    interleaved.push_back(mesh->positions[i]);
    // A vertex without a normal gets one pointing straight up, so the layout stays uniform.
    interleaved.push_back(i < mesh->normals.size() ? mesh->normals[i] : glm::vec3(0.0f, 1.0f, 0.0f));
  }
  glGenVertexArrays(1, &gpu.vertexArray);
  glBindVertexArray(gpu.vertexArray);
  glGenBuffers(1, &gpu.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(glm::vec3)), interleaved.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.indexBuffer);
  // The vertex array records this binding, so it has to be bound at this point and drawing need
  // not bind the indices again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  constexpr GLsizei kStride = 2 * sizeof(glm::vec3);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(sizeof(glm::vec3)));
  glBindVertexArray(0);
  entries_[mesh.get()] = Entry{mesh, gpu};
  return entries_[mesh.get()].gpu;
}

void GpuMeshCache::DrawSubMesh(const GpuMesh& gpu, const SubMesh& subMesh) {
  glBindVertexArray(gpu.vertexArray);
  // GL takes the start as a byte offset: firstIndex 36 becomes 144.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(subMesh.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<std::uintptr_t>(subMesh.firstIndex) * sizeof(std::uint32_t)));
}

void GpuMeshCache::Free(const GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vertexArray);
  glDeleteBuffers(1, &gpu.vertexBuffer);
  glDeleteBuffers(1, &gpu.indexBuffer);
}

void GpuMeshCache::DropExpired() {
  std::erase_if(entries_, [](const auto& item) {
    if (!item.second.mesh.expired()) return false;
    Free(item.second.gpu);
    return true;
  });
}

}  // namespace platform
