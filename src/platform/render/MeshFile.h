#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/render/Mesh.h"

namespace platform {

// A mesh file, meshes/<name>.json:
//   {"vertices":  [[x, y, z], ...],
//    "normals":   [[x, y, z], ...],      optional: one per vertex
//    "triangles": [[a, b, c], ...]}      vertex indices, clockwise seen from the front
// For several material slots, "subMeshes": [{"triangles": [...]}, ...] stands in
// place of "triangles", one entry per slot. Without normals each triangle gets
// vertices of its own with its face's normal: the game's flat-shaded look.
// Every fault throws LoadError with the file and the JSON pointer.
class MeshFile {
 public:
  [[nodiscard]] static Mesh Read(const std::filesystem::path& path, const std::string& displayName);
  [[nodiscard]] static Mesh Parse(const nlohmann::json& document, const std::string& displayName);
};

}  // namespace platform
