/*
 * Prints a world as text, depth first, so an object and its components come before its children.
 * Object lines start at the margin and show their full path instead of being indented by depth.
 */
#include "platform/core/TreeDump.h"

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace platform {
namespace {

void WriteObject(const GameObject& object, std::ostream& out) {
  const Transform& transform = object.GetTransform();
  // Placement is printed as local values, so moving a parent leaves its children's lines
  // unchanged.
  out << transform.Path() << "  active=" << (object.ActiveSelf() ? "true" : "false") << " tag=" << object.Tag()
      << " layer=" << object.Layer() << " position=" << FieldCodec<glm::vec3>::Save(transform.LocalPosition()).dump()
      << " rotation=" << FieldCodec<glm::quat>::Save(transform.LocalRotation()).dump()
      << " scale=" << FieldCodec<glm::vec3>::Save(transform.LocalScale()).dump() << '\n';
  for (const Component* component : object.Components()) {
    out << "    " << component->Type().Name() << " enabled=" << (component->Enabled() ? "true" : "false");
    // Each field saves itself through the type's description, so a newly described field shows up
    // here without a change.
    for (const FieldInfo& field : component->Type().Fields()) {
      out << ' ' << field.Name() << '=' << field.Save(*component).dump();
      if (!field.Unit().empty()) out << ' ' << field.Unit();
    }
    out << '\n';
  }
  for (const Transform* child : transform.Children()) WriteObject(child->GetGameObject(), out);
}

}  // namespace

void TreeDump::Write(const World& world, std::ostream& out) {
  for (const Scene* scene : world.Scenes()) {
    // An empty loaded scene still gets its heading, while the persistent and template scenes
    // appear only when they hold something.
    if (scene->Roots().empty() && scene->GetKind() != Scene::Kind::Loaded) continue;
    out << "scene " << scene->Name() << '\n';
    for (const GameObject* root : scene->Roots()) WriteObject(*root, out);
  }
}

}  // namespace platform
