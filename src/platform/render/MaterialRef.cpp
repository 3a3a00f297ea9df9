/*
 * Gives a component's material field its two forms, a resource name or a private copy. Loading
 * stores just the name; the first Resolve fetches the material and keeps it, so later calls skip
 * the lookup.
 */
#include "platform/render/MaterialRef.h"

#include <cassert>

#include "platform/render/RenderResources.h"

namespace platform {

MaterialRef::MaterialRef(std::shared_ptr<Material> material) : material_(std::move(material)) {
  assert(material_ && "MaterialRef: a shared material must exist");
  name_ = material_->Name();
}

MaterialRef MaterialRef::OwnCopyOf(const Material& material) {
  MaterialRef own(std::make_shared<Material>(material));
  // The pointer constructor leaves the flag false; unless it is set here, Copy would share this
  // material.
  own.ownCopy_ = true;
  return own;
}

const std::shared_ptr<Material>& MaterialRef::Resolve(World& world) {
  if (!material_) material_ = RenderResources::Of(world).GetMaterial(name_);
  return material_;
}

void FieldCodec<MaterialRef>::Load(MaterialRef& target, const nlohmann::json& value, ReferenceResolver& references) {
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) codec_detail::Fail(Expected(), value);
  references.RequireAsset("materials", value.get<std::string>());
  target = MaterialRef(value.get<std::string>());
}

void FieldCodec<MaterialRef>::Copy(const MaterialRef& source, MaterialRef& target, const ObjectRemap&) {
  // An unresolved reference is copied as a name, and the target does its own lookup.
  target = source.ownCopy_ ? MaterialRef::OwnCopyOf(*source.material_) : source;
}

}  // namespace platform
