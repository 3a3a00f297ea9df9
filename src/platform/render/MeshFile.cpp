/*
 * Turns a mesh's JSON into a Mesh in two stages: the vertices and one triangle list per slot are
 * read and checked, then the mesh is built from them. Without normals the triangles go through
 * AddFlatTriangle, which makes new vertices; with normals the file's vertices are kept and
 * AddTriangle refers to them by index. A fault throws, so a caller never receives a half-built
 * mesh.
 */
#include "platform/render/MeshFile.h"

#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "platform/scene_io/AssetField.h"
#include "platform/scene_io/JsonFile.h"

namespace platform {
namespace {

using Triangles = std::vector<std::vector<int>>;

// The triangles of one material slot, checked against the vertex count.
Triangles ReadTriangles(const nlohmann::json& value, std::size_t vertexCount, const std::string& file,
                        const std::string& pointer) {
  Triangles triangles = AssetField::Read<Triangles>(value, file, pointer);
  for (std::size_t t = 0; t < triangles.size(); ++t) {
    const std::string at = pointer + "/" + std::to_string(t);
    if (triangles[t].size() != 3) {
      throw LoadError(file, at, "expected a triangle [a, b, c] of three vertex indices");
    }
    for (std::size_t corner = 0; corner < 3; ++corner) {
      const int index = triangles[t][corner];
      // The sign is tested first because a negative index would turn into a huge number in the
      // cast. The message's vertexCount - 1 cannot wrap below 0, as Parse refuses an empty vertex
      // list before it reads triangles.
      if (index < 0 || static_cast<std::size_t>(index) >= vertexCount) {
        throw LoadError(
            file, at + "/" + std::to_string(corner),
            "expected a vertex index from 0 to " + std::to_string(vertexCount - 1) + ", got " + std::to_string(index));
      }
    }
  }
  return triangles;
}

}  // namespace

Mesh MeshFile::Read(const std::filesystem::path& path, const std::string& displayName) {
  return Parse(JsonFile::Read(path, displayName), displayName);
}

Mesh MeshFile::Parse(const nlohmann::json& document, const std::string& file) {
  AssetField::ExpectObject(document, {"vertices", "normals", "triangles", "subMeshes"}, file, "");
  if (!document.contains("vertices")) throw LoadError(file, "", "expected \"vertices\": [[x, y, z], ...]");
  const auto vertices = AssetField::Read<std::vector<glm::vec3>>(document["vertices"], file, "/vertices");
  if (vertices.empty()) throw LoadError(file, "/vertices", "expected vertices, got an empty list");

  std::vector<Triangles> slots;
  // Equal answers mean both keys are there or neither is, and both cases are faults.
  if (document.contains("triangles") == document.contains("subMeshes")) {
    throw LoadError(file, "", "expected either \"triangles\" or \"subMeshes\" (one list per material slot)");
  }
  if (document.contains("triangles")) {
    slots.push_back(ReadTriangles(document["triangles"], vertices.size(), file, "/triangles"));
  } else {
    const nlohmann::json& subMeshes = document["subMeshes"];
    if (!subMeshes.is_array() || subMeshes.empty()) {
      throw LoadError(file, "/subMeshes", "expected a list of {\"triangles\": [...]}, one per material slot");
    }
    for (std::size_t s = 0; s < subMeshes.size(); ++s) {
      const std::string at = "/subMeshes/" + std::to_string(s);
      AssetField::ExpectObject(subMeshes[s], {"triangles"}, file, at);
      if (!subMeshes[s].contains("triangles")) throw LoadError(file, at, "expected \"triangles\": [[a, b, c], ...]");
      slots.push_back(ReadTriangles(subMeshes[s]["triangles"], vertices.size(), file, at + "/triangles"));
    }
  }

  Mesh mesh;
  // The cast cannot meet a negative value: ReadTriangles has checked each index.
  const auto corner = [](const std::vector<int>& triangle, std::size_t i) {
    return static_cast<std::uint32_t>(triangle[i]);
  };
  if (!document.contains("normals")) {
    for (const Triangles& slot : slots) {
      // Started for each slot, even one with no triangles, so that sub-mesh i stays material slot
      // i.
      mesh.BeginSubMesh();
      for (const std::vector<int>& triangle : slot) {
        // Corners are copied per triangle, so two triangles sharing an edge of 4 vertices give 6
        // positions, and a vertex that no triangle names is dropped.
        mesh.AddFlatTriangle(vertices[corner(triangle, 0)], vertices[corner(triangle, 1)],
                             vertices[corner(triangle, 2)]);
      }
    }
    return mesh;
  }

  auto normals = AssetField::Read<std::vector<glm::vec3>>(document["normals"], file, "/normals");
  if (normals.size() != vertices.size()) {
    throw LoadError(file, "/normals",
                    "expected one normal per vertex (" + std::to_string(vertices.size()) + "), got " +
                        std::to_string(normals.size()));
  }
  for (std::size_t n = 0; n < normals.size(); ++n) {
    // Checked before normalising, which would divide by the zero length and leave NaNs in the
    // mesh.
    if (glm::length(normals[n]) < 1e-6f) {
      throw LoadError(file, "/normals/" + std::to_string(n), "expected a direction, got a zero vector");
    }
    // The file's normals may have any other length: (0, 2, 0) is stored as (0, 1, 0).
    normals[n] = glm::normalize(normals[n]);
  }
  mesh.positions = vertices;
  mesh.normals = std::move(normals);
  for (const Triangles& slot : slots) {
    mesh.BeginSubMesh();
    for (const std::vector<int>& triangle : slot) {
      // The indices are the file's own, valid because the positions keep the file's order. A
      // triangle without area is kept here, unlike on the flat path.
      mesh.AddTriangle(corner(triangle, 0), corner(triangle, 1), corner(triangle, 2));
    }
  }
  return mesh;
}

}  // namespace platform
