/*
 * Turns one component field into JSON, picks an edit control from that JSON's type and size, and
 * writes an edited value back through the field's own Load. The constructor takes a snapshot, so
 * the kind, the count and ShownText describe the value as it was then, not later changes. Write is
 * static and uses no snapshot: it saves the field's present value first and puts it back if the
 * new one is refused partway.
 */
#include "platform/debug/FieldEditor.h"

#include <algorithm>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneSource.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace platform {
namespace {

// What a live edit may refer to: the asset files the world's scenes come
// from; no objects, since reference fields are only shown.
class LiveReferences final : public ReferenceResolver {
 public:
  explicit LiveReferences(const World& world) noexcept : world_(world) {}

  GameObject* ResolveObject(const nlohmann::json&) override {
    throw FieldError("a reference to another object is shown here, not edited");
  }
  [[nodiscard]] bool HasAsset(std::string_view relative) const override {
    // Without a scene source there is nothing to look in, so every asset name passes.
    const SceneSource* source = world_.GetSceneSource();
    return source == nullptr || source->FindAsset(relative).has_value();
  }

 private:
  const World& world_;
};

bool AllNumbers(const nlohmann::json& value) {
  return std::all_of(value.begin(), value.end(), [](const nlohmann::json& item) { return item.is_number(); });
}

}  // namespace

FieldEditor::FieldEditor(const Component& component, const FieldInfo& field) : value_(field.Save(component)) {
  if (value_.is_boolean()) {
    kind_ = Kind::Flag;
  } else if (value_.is_number_integer()) {
    kind_ = Kind::Whole;
  } else if (value_.is_number()) {
    // Whole numbers also answer true to is_number, so the integer test has to come first.
    kind_ = Kind::Number;
  } else if (value_.is_string()) {
    kind_ = Kind::Text;
  } else if (value_.is_array() && value_.size() >= 2 && value_.size() <= 4 && AllNumbers(value_)) {
    // With [1, 0.5, 0], count_ becomes 3 and only the field's expected form tells a colour from a
    // position. Five numbers, or a string among them, stay Shown with a count of 1.
    kind_ = field.Expected() == FieldCodec<Color>::Expected() ? Kind::Colour : Kind::Numbers;
    count_ = value_.size();
  }
}

std::string FieldEditor::ShownText() const {
  if (value_.is_null()) return "none";
  if (!value_.is_object()) return value_.dump();
  const auto ref = value_.find("ref");
  const auto prefab = value_.find("prefab");
  const auto component = value_.find("component");
  // A string "ref" wins over "prefab"; {"ref": "A/B", "component": "Door"} reads "A/B (Door)".
  std::string text = ref != value_.end() && ref->is_string()         ? ref->get<std::string>()
                     : prefab != value_.end() && prefab->is_string() ? "prefab " + prefab->get<std::string>()
                                                                     : value_.dump();
  if (component != value_.end() && component->is_string()) text += " (" + component->get<std::string>() + ")";
  return text;
}

std::string FieldEditor::Write(World& world, Component& component, const FieldInfo& field,
                               const nlohmann::json& value) {
  const nlohmann::json before = field.Save(component);
  LiveReferences references(world);
  try {
    field.Load(component, value, references);
    return {};
  } catch (const FieldError& error) {
    // A list can fail after its first items went in.
    if (field.Save(component) != before) field.Load(component, before, references);
    return "'" + component.GetGameObject().GetTransform().Path() + "' " + component.Type().Name() + "." +
           field.Name() + error.Pointer() + ": " + error.what();
  }
}

}  // namespace platform
