/*
 * Keeps a mesh name and a list of material slots, and turns them into shared objects when asked.
 * The mesh is looked up by name on each GetMesh call, while each slot remembers its material once
 * resolved. Access to an existing slot goes through Slot, which asserts the index.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cassert>

#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderResources.h"

namespace platform {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
  type.Name("MeshRenderer")
      .AssetField("mesh", &MeshRenderer::mesh_, "meshes",
                  [](std::string_view name) { return PrimitiveMesh::Named(name).has_value(); })
      .Field("materials", &MeshRenderer::materials_);
  DescribeRenderer(type);
}

std::shared_ptr<const Mesh> MeshRenderer::GetMesh() { return RenderResources::Of(GetWorld()).GetMesh(mesh_); }

std::vector<std::shared_ptr<Material>> MeshRenderer::Materials() {
  std::vector<std::shared_ptr<Material>> resolved;
  resolved.reserve(materials_.size());
  for (MaterialRef& slot : materials_) resolved.push_back(slot.Resolve(GetWorld()));
  return resolved;
}

void MeshRenderer::SetMaterials(const std::vector<std::shared_ptr<Material>>& materials) {
  std::vector<MaterialRef> slots;
  slots.reserve(materials.size());
  // Each pointer must hold a material, as MaterialRef asserts. Own copies held by the old slots
  // are let go with the old list.
  for (const std::shared_ptr<Material>& material : materials) slots.emplace_back(material);
  materials_ = std::move(slots);
}

std::shared_ptr<Material> MeshRenderer::GetMaterial(int slot) { return Slot(slot).Resolve(GetWorld()); }

std::shared_ptr<Material> MeshRenderer::SubMeshMaterial(int subMesh) {
  if (materials_.empty()) return nullptr;
  // With 2 slots, sub-mesh 5 gets slot 1. An empty list would give index -1 here, hence the early
  // return.
  return GetMaterial(std::min(subMesh, MaterialCount() - 1));
}

void MeshRenderer::SetMaterial(int slot, std::shared_ptr<Material> material) {
  assert(slot >= 0 && "MeshRenderer::SetMaterial: slots count from 0");
  // Setting slot 3 of a one-slot list leaves slots 1 and 2 as "default", loaded when first
  // resolved.
  if (slot >= MaterialCount()) materials_.resize(static_cast<std::size_t>(slot) + 1);
  materials_[static_cast<std::size_t>(slot)] = MaterialRef(std::move(material));
}

Material& MeshRenderer::OwnMaterial(int slot) {
  MaterialRef& held = Slot(slot);
  // Replaces the slot's reference, not the shared material, so other users see no change. Later
  // calls find the copy and return the same object.
  if (!held.IsOwnCopy()) held = MaterialRef::OwnCopyOf(*held.Resolve(GetWorld()));
  return *held.Resolve(GetWorld());
}

MaterialRef& MeshRenderer::Slot(int slot) {
  assert(slot >= 0 && slot < MaterialCount() && "MeshRenderer: no material slot at that index");
  return materials_[static_cast<std::size_t>(slot)];
}

}  // namespace platform
