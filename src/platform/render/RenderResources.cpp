#include "platform/render/RenderResources.h"

#include "platform/core/LoadError.h"
#include "platform/core/SceneSource.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/MaterialFile.h"
#include "platform/render/MeshFile.h"
#include "platform/render/PrimitiveMesh.h"

namespace platform {
namespace {

// Reads an asset file by its path in the asset folders; throws LoadError.
template <class Reader>
auto ReadAsset(const World& world, const std::string& relative, Reader&& read) {
  // A world with no scene source ends in the same LoadError as a missing file.
  const SceneSource* source = world.GetSceneSource();
  const auto path = source != nullptr ? source->FindAsset(relative) : std::nullopt;
  if (!path) throw LoadError(relative, "", "no such file in the asset folders");
  return read(*path);
}

}  // namespace

RenderResources& RenderResources::Of(World& world) { return world.SystemOf<RenderResources>(FrameStage::Render); }

std::shared_ptr<const Mesh> RenderResources::GetMesh(std::string_view name) {
  if (const auto found = meshes_.find(name); found != meshes_.end()) return found->second;
  auto mesh = std::make_shared<Mesh>();
  // Primitive names win over files: "box" is built here and meshes/box.json is not looked for.
  if (const auto shape = PrimitiveMesh::Named(name)) {
    *mesh = PrimitiveMesh::Build(*shape);
  } else {
    const std::string relative = "meshes/" + std::string(name) + ".json";
    try {
      *mesh = ReadAsset(world_, relative, [&](const auto& path) { return MeshFile::Read(path, relative); });
    } catch (const LoadError& error) {
      world_.GetLog().Error("mesh '{}' cannot be loaded, so it draws nothing: {}", name, error.what());
    }
  }
  return meshes_.emplace(std::string(name), std::move(mesh)).first->second;
}

std::shared_ptr<Material> RenderResources::GetMaterial(std::string_view name) {
  if (const auto found = materials_.find(name); found != materials_.end()) return found->second;
  auto material = std::make_shared<Material>(std::string(name), "flat", Color{});
  const std::string relative = "materials/" + std::string(name) + ".json";
  try {
    *material = ReadAsset(world_, relative,
                          [&](const auto& path) { return MaterialFile::Read(path, std::string(name), relative); });
  } catch (const LoadError& error) {
    world_.GetLog().Error("material '{}' cannot be loaded, so it stands in as white \"flat\": {}", name, error.what());
  }
  return materials_.emplace(std::string(name), std::move(material)).first->second;
}

}  // namespace platform
