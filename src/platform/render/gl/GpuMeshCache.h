#pragma once

#include <cstddef>
#include <map>
#include <memory>

#include "platform/render/Mesh.h"

namespace platform {

// A mesh's vertex and index buffers on the GPU, ready to draw.
struct GpuMesh {
  unsigned vertexArray = 0;
  unsigned vertexBuffer = 0;
  unsigned indexBuffer = 0;
};

// Uploads each mesh once, the first time it is drawn, and keeps its buffers
// while the mesh lives; the buffers of a mesh that has gone are freed on the
// next upload. Vertex attribute 0 is the position, 1 the normal.
class GpuMeshCache {
 public:
  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  [[nodiscard]] const GpuMesh& Get(const std::shared_ptr<const Mesh>& mesh);
  [[nodiscard]] std::size_t Count() const noexcept { return entries_.size(); }
  // Binds the mesh's buffers and draws one sub-mesh.
  static void DrawSubMesh(const GpuMesh& gpu, const SubMesh& subMesh);

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    GpuMesh gpu;
  };
  static void Free(const GpuMesh& gpu);
  void DropExpired();

  std::map<const Mesh*, Entry> entries_;
};

}  // namespace platform
