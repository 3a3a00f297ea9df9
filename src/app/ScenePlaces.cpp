/*
 * Turns a loaded object into the JSON pointer of the place in the scene file that governs it. Find
 * matches the object's chain of names, root first, against the nested "objects" and "children"
 * lists; Of, ComponentOf and FieldOf build their pointers on its result. Matching is by name, so
 * where siblings share a name the first one written is reported.
 */
#include "app/ScenePlaces.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/scene_io/JsonPointer.h"

namespace app {

namespace {

using platform::JsonPointer;

// The node of `list` that makes the object named `name`, and its index.
const nlohmann::json* Named(const nlohmann::json& list, const std::string& name, std::size_t& index) {
  if (!list.is_array()) return nullptr;
  for (index = 0; index < list.size(); ++index) {
    const nlohmann::json& node = list[index];
    if (node.is_object() && node.value("name", std::string()) == name) return &node;
  }
  return nullptr;
}

std::string OverrideOf(const std::string& pointer, const std::string& insidePrefab) {
  return JsonPointer::Below(JsonPointer::Below(pointer, "overrides"), insidePrefab);
}

}  // namespace

ScenePlaces::Place ScenePlaces::Find(const platform::GameObject& object) const {
  std::vector<std::string> names;
  for (const platform::Transform* at = &object.GetTransform(); at != nullptr; at = at->GetParent()) {
    names.insert(names.begin(), at->GetGameObject().Name());
  }
  // Holds the deepest node matched so far. When a name has no node, the rest of the path goes into
  // insidePrefab if that node has a "prefab"; otherwise the node itself stands as the answer.
  Place place{nullptr, "/objects", ""};
  const nlohmann::json* list = file_.is_object() && file_.contains("objects") ? &file_["objects"] : nullptr;
  for (std::size_t step = 0; step < names.size(); ++step) {
    std::size_t index = 0;
    const nlohmann::json* node = list != nullptr ? Named(*list, names[step], index) : nullptr;
    if (node == nullptr) {
      // What is left was made by the prefab instance reached last.
      if (place.node == nullptr || !place.node->contains("prefab")) return place;
      // For the names Gun, Barrel, Tip with just Gun written, at index 2, the pointer stays
      // "/objects/2" and insidePrefab becomes "Barrel/Tip".
      for (std::size_t rest = step; rest < names.size(); ++rest) {
        if (!place.insidePrefab.empty()) place.insidePrefab += '/';
        place.insidePrefab += names[rest];
      }
      return place;
    }
    place.node = node;
    // The first index goes straight below "/objects", deeper ones below "children": index 2 and
    // then 0 give "/objects/2/children/0".
    place.pointer =
        JsonPointer::Below(step == 0 ? place.pointer : JsonPointer::Below(place.pointer, "children"), index);
    list = node->contains("children") ? &(*node)["children"] : nullptr;
  }
  return place;
}

std::string ScenePlaces::Of(const platform::GameObject& object) const {
  const Place place = Find(object);
  return place.insidePrefab.empty() ? place.pointer : OverrideOf(place.pointer, place.insidePrefab);
}

std::string ScenePlaces::ComponentOf(const platform::GameObject& object, std::string_view type) const {
  const Place place = Find(object);
  if (place.node != nullptr && place.insidePrefab.empty()) {
    const nlohmann::json* components = place.node->contains("components") ? &(*place.node)["components"] : nullptr;
    if (components != nullptr && components->is_array()) {
      for (std::size_t index = 0; index < components->size(); ++index) {
        const nlohmann::json& component = (*components)[index];
        if (component.is_object() && component.value("type", std::string()) == type) {
          return JsonPointer::Below(JsonPointer::Below(place.pointer, "components"), index);
        }
      }
    }
    // A plain node that lacks the component is reported itself; a prefab instance goes on to the
    // override, since the component may come from the prefab.
    if (!place.node->contains("prefab")) return place.pointer;
  }
  return JsonPointer::Below(JsonPointer::Below(OverrideOf(place.pointer, place.insidePrefab), "components"), type);
}

std::string ScenePlaces::FieldOf(const platform::GameObject& object, std::string_view type,
                                 std::string_view field) const {
  return JsonPointer::Below(ComponentOf(object, type), field);
}

}  // namespace app
