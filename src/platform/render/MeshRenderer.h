#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MaterialRef.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace platform {

// Draws a mesh with one material per slot, slot i for sub-mesh i. The mesh is a
// primitive ("box") or a mesh file's name; materials are resources by name,
// shared with every other user unless the renderer takes its own copy.
//
// In a scene: {"type": "MeshRenderer", "mesh": "capsule", "materials": ["red"]}.
class MeshRenderer final : public Renderer {
 public:
  static void Describe(TypeBuilder<MeshRenderer>& type);

  [[nodiscard]] const std::string& MeshName() const noexcept { return mesh_; }
  void SetMesh(std::string name) { mesh_ = std::move(name); }
  // The mesh, loaded once per world; empty when it cannot be loaded (logged).
  [[nodiscard]] std::shared_ptr<const Mesh> GetMesh();

  [[nodiscard]] int MaterialCount() const noexcept { return static_cast<int>(materials_.size()); }
  // The material of every slot, in slot order.
  [[nodiscard]] std::vector<std::shared_ptr<Material>> Materials();
  // Replaces the whole list: its length is the new slot count.
  void SetMaterials(const std::vector<std::shared_ptr<Material>>& materials);
  [[nodiscard]] std::shared_ptr<Material> GetMaterial(int slot = 0);
  // What sub-mesh i is drawn with: slot i's material, the last slot's for a
  // sub-mesh past the end, null when there are no slots (it is not drawn).
  [[nodiscard]] std::shared_ptr<Material> SubMeshMaterial(int subMesh);
  // Sets one slot; a slot past the end grows the list with the "default" material.
  void SetMaterial(int slot, std::shared_ptr<Material> material);
  // This renderer's own copy of the slot's material, made from the shared one
  // on first use: a change to it shows on this renderer alone (one target's
  // colour). Setting the slot again drops the copy.
  [[nodiscard]] Material& OwnMaterial(int slot = 0);

 private:
  MaterialRef& Slot(int slot);

  std::string mesh_ = "box";
  std::vector<MaterialRef> materials_{MaterialRef()};
};

}  // namespace platform
