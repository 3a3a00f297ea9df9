#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/WorldSystem.h"
#include "platform/render/FrameDrawer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

class World;

// The meshes and materials of one world, each loaded once by name and shared
// by every user. A mesh is a primitive ("box", see PrimitiveMesh) or the file
// meshes/<name>.json; a material is the file materials/<name>.json. Files come
// from the world's scene source.
//
// It is the world's system at the drawing step (FrameStage::Render): each
// frame it hands the world to the frame drawer set, if any.
class RenderResources final : public WorldSystem {
 public:
  explicit RenderResources(World& world) : world_(world) {}
  [[nodiscard]] static RenderResources& Of(World& world);

  // A mesh that cannot be loaded is logged once and stays empty (draws nothing).
  [[nodiscard]] std::shared_ptr<const Mesh> GetMesh(std::string_view name);
  // A material that cannot be loaded is logged once and stands in as white "flat".
  [[nodiscard]] std::shared_ptr<Material> GetMaterial(std::string_view name);

  // Not owned; null (the default) draws nothing.
  void SetFrameDrawer(FrameDrawer* drawer) noexcept { drawer_ = drawer; }

  void Step(World& world) override {
    if (drawer_ != nullptr) drawer_->DrawFrame(world);
  }

 private:
  World& world_;
  FrameDrawer* drawer_ = nullptr;
  std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes_;
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};

}  // namespace platform
