#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"
#include "platform/render/Material.h"

namespace platform {

class World;

// A material as a component field holds it: either a resource by name, loaded
// through the world's RenderResources on first use and shared with everyone
// who names it, or a copy of its own that no one else sees. In scene files a
// material is its resource name: "materials": ["red"], "mat": "circle_fade".
class MaterialRef {
 public:
  // The "default" resource.
  MaterialRef() = default;
  explicit MaterialRef(std::string resourceName) : name_(std::move(resourceName)) {}
  // Shares a material already loaded (or made in code).
  explicit MaterialRef(std::shared_ptr<Material> material);
  // A copy of `material` for this holder alone.
  [[nodiscard]] static MaterialRef OwnCopyOf(const Material& material);

  [[nodiscard]] const std::string& Name() const noexcept { return name_; }
  [[nodiscard]] bool IsOwnCopy() const noexcept { return ownCopy_; }
  // The material, loaded by name the first time; never null.
  const std::shared_ptr<Material>& Resolve(World& world);

 private:
  friend struct FieldCodec<MaterialRef>;

  std::string name_ = "default";
  std::shared_ptr<Material> material_;
  bool ownCopy_ = false;
};

// A shared material is copied as the same resource; an own copy is copied into
// a new own copy, so an instantiated object never shares its original's.
template <>
struct FieldCodec<MaterialRef> {
  static std::string_view Expected() { return "a material name (materials/<name>.json)"; }
  static void Load(MaterialRef& target, const nlohmann::json& value, ReferenceResolver&);
  static nlohmann::json Save(const MaterialRef& value) { return value.Name(); }
  static void Copy(const MaterialRef& source, MaterialRef& target, const ObjectRemap&);
};

}  // namespace platform
