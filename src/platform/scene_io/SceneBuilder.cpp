/*
 * Turns parsed scene and prefab JSON into staged objects in two phases. The builds walk the tree
 * recursively, create objects and components, apply names, transforms and other object keys at
 * once, and queue component fields on one pending list; ResolveFields then loads that list in
 * order. It has to run after the builds and while their JSON is still alive, because the list
 * points into it. A fault is recorded with its file and pointer and costs only the part it sits
 * in, so callers must consult Problems() even when they get an object back.
 */
#include "platform/scene_io/SceneBuilder.h"

#include <algorithm>
#include <array>
#include <span>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonExcerpt.h"
#include "platform/core/NoReferences.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/scene_io/JsonPointer.h"
#include "platform/scene_io/SceneLoader.h"

namespace platform {
namespace {

std::string JoinKeys(std::span<const std::string_view> keys) {
  std::string joined;
  for (const std::string_view key : keys) {
    if (!joined.empty()) joined += ", ";
    joined += key;
  }
  return joined;
}

// "about": a line saying what the scene is or asks of the player, for the
// people who read and edit it; the game leaves it alone.
constexpr std::array<std::string_view, 2> kSceneKeys = {"about", "objects"};
// A node with "prefab" is never checked against this list: BuildObject hands it to BuildInstance
// first.
constexpr std::array<std::string_view, 9> kObjectKeys = {"name",     "tag",   "layer",      "active",  "position",
                                                         "rotation", "scale", "components", "children"};
// The keys of a plain object plus "prefab" and "overrides". A key added to the list above must be
// added here too if instances are to accept it.
constexpr std::array<std::string_view, 11> kInstanceKeys = {"prefab",   "name",     "tag",   "layer",
                                                            "active",   "position", "rotation", "scale",
                                                            "components", "children", "overrides"};
// No "prefab" or "children": an override changes objects that are already there. Its "components"
// is an object keyed by type name, not the list used elsewhere.
constexpr std::array<std::string_view, 8> kOverrideKeys = {"name",     "tag",      "layer", "active",
                                                           "position", "rotation", "scale", "components"};

}  // namespace

// Answers the references met while one pending field loads. It holds the Scope by reference, so
// the field's entry must outlive it. Its FieldErrors carry a pointer relative to the value, which
// ResolveFields appends to the field's own.
class SceneBuilder::ScopeResolver final : public ReferenceResolver {
 public:
  ScopeResolver(SceneBuilder& builder, const Scope& scope) noexcept : builder_(builder), scope_(scope) {}

  [[nodiscard]] bool HasAsset(std::string_view relative) const override {
    return builder_.loader_.FindAsset(relative).has_value();
  }

  GameObject* ResolveObject(const nlohmann::json& reference) override {
    if (!reference.is_object()) {
      throw FieldError("expected a reference {\"ref\": \"path\"} or {\"prefab\": \"name\"}, got " +
                       JsonExcerpt::Of(reference));
    }
    // A "prefab" reference is settled first and yields the template kept under that name, not a
    // new instance.
    if (const auto prefab = reference.find("prefab"); prefab != reference.end()) {
      if (!prefab->is_string()) throw FieldError("expected a prefab name, got " + JsonExcerpt::Of(*prefab), "/prefab");
      try {
        // This may build the template on the spot, through a SceneBuilder of its own, so the
        // pending list that the outer ResolveFields is walking stays untouched.
        return &builder_.loader_.PrefabTemplate(builder_.world_, prefab->get<std::string>());
      } catch (const LoadError& error) {
        // Rewrapped as a FieldError, the fault is placed at the reference that asked for the
        // prefab, and the outer build can go on to its next field.
        throw FieldError("prefab '" + prefab->get<std::string>() + "' cannot be loaded: " + error.what(), "/prefab");
      }
    }
    const auto path = reference.find("ref");
    if (path == reference.end() || !path->is_string()) {
      throw FieldError("expected a reference {\"ref\": \"path\"} or {\"prefab\": \"name\"}, got " +
                       JsonExcerpt::Of(reference));
    }
    // Only the object is looked up here, so "component" is accepted without being read, while any
    // other extra key is reported rather than ignored.
    for (const auto& [key, value] : reference.items()) {
      if (key != "ref" && key != "component") throw FieldError("unknown key '" + key + "' in a reference", "/" + key);
    }
    GameObject* found = Resolve(path->get<std::string>());
    if (found == nullptr) {
      throw FieldError("no object at '" + path->get<std::string>() + "' " +
                           (scope_.prefabRoot ? "below the prefab's root" : "among the scene's roots"),
                       "/ref");
    }
    return found;
  }

 private:
  // A leading '/' is dropped, so "/Door/Handle" and "Door/Handle" mean the same. In a prefab the
  // path starts below its root, and "." is the root itself; in a scene the first step must name a
  // root.
  GameObject* Resolve(std::string_view path) const {
    if (path.starts_with('/')) path.remove_prefix(1);
    if (GameObject* root = scope_.prefabRoot.Get()) {
      if (path.empty() || path == ".") return root;
      Transform* found = root->GetTransform().Find(path);
      return found != nullptr ? &found->GetGameObject() : nullptr;
    }
    // For "Door/Handle" slash is 4, rootName is "Door" and Find gets "Handle". For "Door" slash is
    // npos, substr takes the whole path, and the root itself is the answer.
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    // Roots may share a name: with a longer path, a root that lacks the rest is passed over and
    // the next of that name is tried.
    for (GameObject* root : scope_.scene->Roots()) {
      if (root->Name() != rootName) continue;
      if (slash == std::string_view::npos) return root;
      Transform* found = root->GetTransform().Find(path.substr(slash + 1));
      if (found != nullptr) return &found->GetGameObject();
    }
    return nullptr;
  }

  SceneBuilder& builder_;
  const Scope& scope_;
};

void SceneBuilder::Problem(const std::string& file, const std::string& pointer, std::string text) {
  problems_.emplace_back(file, pointer, std::move(text));
}

// Needs a node that is an object. An unknown key is only reported, so the known keys beside it
// still take effect and later faults come out in the same pass.
void SceneBuilder::CheckKeys(const nlohmann::json& node, std::span<const std::string_view> allowed,
                             const std::string& file, const std::string& pointer) {
  for (const auto& [key, value] : node.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      Problem(file, JsonPointer::Below(pointer, key), "unknown key '" + key + "' (expected one of " + JoinKeys(allowed) + ")");
    }
  }
}

void SceneBuilder::BuildScene(const nlohmann::json& document, const std::string& file, Scene& scene) {
  if (!document.is_object()) {
    Problem(file, "", "expected an object {\"objects\": [...]}, got " + std::string(document.type_name()));
    return;
  }
  CheckKeys(document, kSceneKeys, file, "");
  // A wrong "about" does not stop the build, since nothing is made from it, unlike a missing or
  // malformed "objects" below.
  if (const auto about = document.find("about"); about != document.end() && !about->is_string()) {
    Problem(file, "/about", "expected a line of text saying what the scene is, got " + std::string(about->type_name()));
  }
  const auto objects = document.find("objects");
  if (objects == document.end() || !objects->is_array()) {
    Problem(file, "/objects", "expected a list of objects");
    return;
  }
  // With no prefab root set, references written in the scene file start among the scene's roots.
  const Scope scope{&scene, {}};
  for (std::size_t i = 0; i < objects->size(); ++i) {
    BuildObject((*objects)[i], file, JsonPointer::Below("/objects", i), scene, nullptr, scope, false);
  }
}

// Null means that the document could not be loaded or its root not made. After faults deeper in
// the tree the root is still returned.
GameObject* SceneBuilder::BuildPrefab(std::string_view name, Scene& scene, Transform* parent) {
  std::shared_ptr<const PrefabDocument> document;
  try {
    document = loader_.Prefab(name);
  } catch (const LoadError& error) {
    problems_.push_back(error);
    return nullptr;
  }
  // Queued fields keep raw pointers into this document, so the builder holds a share of it for its
  // own lifetime.
  documents_.push_back(document);
  // The name stays on this stack only while the prefab's own tree is built, and BuildInstance
  // searches it to stop endless nesting. What an instance adds comes after the pop, so a "crate"
  // placed in a scene may have another "crate" as its child.
  prefabsUnderway_.emplace_back(name);
  // The prefab's root does not exist yet, so the scope goes in without one, and startsScope makes
  // the callee fill it in.
  GameObject* root = BuildObject(document->root, document->file, "/object", scene, parent, Scope{&scene, {}}, true);
  prefabsUnderway_.pop_back();
  return root;
}

// Makes one object and, through AddContents and AddChildren, everything below it. Null means the
// node was reported and skipped with its whole subtree; its siblings are still built.
GameObject* SceneBuilder::BuildObject(const nlohmann::json& node, const std::string& file, const std::string& pointer,
                                      Scene& scene, Transform* parent, const Scope& scope, bool startsScope) {
  if (!node.is_object()) {
    Problem(file, pointer, "expected an object, got " + JsonExcerpt::Of(node));
    return nullptr;
  }
  if (node.contains("prefab")) return BuildInstance(node, file, pointer, scene, parent, scope, startsScope);
  CheckKeys(node, kObjectKeys, file, pointer);
  const auto name = node.find("name");
  if (name == node.end() || !name->is_string()) {
    Problem(file, JsonPointer::Below(pointer, "name"), "expected the object's name as a string");
    return nullptr;
  }
  GameObject& object = world_.CreateStagedObject(name->get<std::string>(), scene, parent);
  Scope own = scope;
  // This must come before AddContents, which hands the scope to the children and has it copied
  // into each queued field. The caller's scope stays as it was.
  if (startsScope) own.prefabRoot = &object;
  ApplyObjectKeys(object, node, file, pointer);
  AddContents(object, node, file, pointer, scene, own);
  return &object;
}

// Builds the prefab first, then lays this node's own keys, components, children and overrides over
// it. The caller must have made sure that "prefab" is present, because operator[] on a const json
// cannot insert a missing key.
GameObject* SceneBuilder::BuildInstance(const nlohmann::json& node, const std::string& file,
                                        const std::string& pointer, Scene& scene, Transform* parent,
                                        const Scope& scope, bool startsScope) {
  CheckKeys(node, kInstanceKeys, file, pointer);
  const nlohmann::json& prefab = node["prefab"];
  if (!prefab.is_string()) {
    Problem(file, JsonPointer::Below(pointer, "prefab"), "expected a prefab name, got " + JsonExcerpt::Of(prefab));
    return nullptr;
  }
  const std::string name = prefab.get<std::string>();
  // If "a" contains "b" and "b" contains "a", the stack is a, b when "a" comes up again, and the
  // message shows "a > b > a".
  if (std::find(prefabsUnderway_.begin(), prefabsUnderway_.end(), name) != prefabsUnderway_.end()) {
    std::string chain;
    for (const std::string& underway : prefabsUnderway_) chain += underway + " > ";
    Problem(file, JsonPointer::Below(pointer, "prefab"), "prefab '" + name + "' would contain itself (" + chain + name + ")");
    return nullptr;
  }
  GameObject* root = BuildPrefab(name, scene, parent);
  if (root == nullptr) return nullptr;
  // What the instance adds and overrides is written in this file, so its
  // references start where this file's do.
  Scope own = scope;
  // True when the root of one prefab is itself an instance of another: paths in the outer prefab's
  // file then start at that same object.
  if (startsScope) own.prefabRoot = root;
  ApplyObjectKeys(*root, node, file, pointer);
  AddContents(*root, node, file, pointer, scene, own);
  // Override fields are queued behind the prefab's own, and ResolveFields loads in queue order, so
  // the override's value is the one that remains.
  if (const auto overrides = node.find("overrides"); overrides != node.end()) {
    ApplyOverrides(*root, *overrides, file, JsonPointer::Below(pointer, "overrides"), own);
  }
  return root;
}

// Sets only the keys that are present, so an instance or override target keeps the prefab's values
// for the rest. The values are read at once, not queued, because none of them may hold a
// reference.
void SceneBuilder::ApplyObjectKeys(GameObject& object, const nlohmann::json& node, const std::string& file,
                                   const std::string& pointer) {
  NoReferences none;
  // True only when the key is present and its value loaded. The setters depend on this, since
  // `text` and `vector` are reused and may still hold an earlier key's value.
  auto read = [&](std::string_view key, auto& value) {
    const auto found = node.find(key);
    if (found == node.end()) return false;
    try {
      FieldCodec<std::remove_reference_t<decltype(value)>>::Load(value, *found, none);
      return true;
    } catch (const FieldError& error) {
      Problem(file, JsonPointer::Below(pointer, key) + error.Pointer(), error.what());
      return false;
    }
  };
  std::string text;
  if (read("name", text)) object.SetName(text);
  if (read("tag", text)) object.SetTag(text);
  int layer = 0;
  if (read("layer", layer)) {
    // 31 is accepted; 32 is reported and leaves the object's layer as it was.
    if (layer < 0 || layer > 31) {
      Problem(file, JsonPointer::Below(pointer, "layer"), "expected a layer from 0 to 31, got " + std::to_string(layer));
    } else {
      object.SetLayer(layer);
    }
  }
  bool active = true;
  if (read("active", active)) object.SetActive(active);
  Transform& transform = object.GetTransform();
  glm::vec3 vector{0.0f};
  if (read("position", vector)) transform.SetLocalPosition(vector);
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  if (read("rotation", rotation)) transform.SetLocalRotation(rotation);
  if (read("scale", vector)) transform.SetLocalScale(vector);
}

void SceneBuilder::AddContents(GameObject& object, const nlohmann::json& node, const std::string& file,
                               const std::string& pointer, Scene& scene, const Scope& scope) {
  if (const auto components = node.find("components"); components != node.end()) {
    AddComponents(object, *components, file, JsonPointer::Below(pointer, "components"), scope);
  }
  if (const auto children = node.find("children"); children != node.end()) {
    AddChildren(object, *children, file, JsonPointer::Below(pointer, "children"), scene, scope);
  }
}

// Entries are judged one by one: a malformed one or one of unknown type is reported and skipped,
// and the rest are still added.
void SceneBuilder::AddComponents(GameObject& object, const nlohmann::json& list, const std::string& file,
                                 const std::string& pointer, const Scope& scope) {
  if (!list.is_array()) {
    Problem(file, pointer, "expected a list of components, got " + JsonExcerpt::Of(list));
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& entry = list[i];
    const std::string at = JsonPointer::Below(pointer, i);
    // end() stands in for an entry that is not an object, and the test below asks is_object()
    // first, so `type` is dereferenced only when it was found.
    const auto type = entry.is_object() ? entry.find("type") : entry.end();
    if (!entry.is_object() || type == entry.end() || !type->is_string()) {
      Problem(file, at, "expected a component {\"type\": \"Name\", ...}, got " + JsonExcerpt::Of(entry));
      continue;
    }
    const TypeInfo* info = world_.Types().Find(type->get<std::string>());
    if (info == nullptr) {
      Problem(file, JsonPointer::Below(at, "type"),
              "unknown component type '" + type->get<std::string>() + "' (known: " + world_.Types().Names() + ")");
      continue;
    }
    Component& component = object.AddComponent(*info);
    // "type" has chosen the component and is not one of its fields, so it is named as the key to
    // skip.
    GatherFields(component, entry, file, at, scope, "type");
  }
}

// Checks field names now but leaves the values for ResolveFields, since a value may refer to an
// object that is not built yet.
void SceneBuilder::GatherFields(Component& component, const nlohmann::json& fields, const std::string& file,
                                const std::string& pointer, const Scope& scope, std::string_view skipKey) {
  if (!fields.is_object()) {
    Problem(file, pointer,
            "expected the fields of " + component.Type().Name() + " as an object, got " + JsonExcerpt::Of(fields));
    return;
  }
  for (const auto& [key, value] : fields.items()) {
    if (key == skipKey) continue;
    const std::string at = JsonPointer::Below(pointer, key);
    // Handled before the field lookup, so "enabled" works on every component type, and a field of
    // that name could not be set from a file.
    if (key == "enabled") {
      if (value.is_boolean()) {
        component.SetEnabled(value.get<bool>());
      } else {
        Problem(file, at, "expected true or false, got " + JsonExcerpt::Of(value));
      }
      continue;
    }
    const FieldInfo* field = component.Type().FindField(key);
    if (field == nullptr) {
      Problem(file, at, component.Type().Name() + " has no field '" + key + "' (fields: " + component.Type().FieldNames() + ")");
      continue;
    }
    // File, pointer and scope are copied because the caller's may be gone when ResolveFields runs.
    // The value is only pointed to, so its document must neither move nor change until then.
    pending_.push_back(PendingField{&component, field, &value, file, at, scope});
  }
}

void SceneBuilder::AddChildren(GameObject& object, const nlohmann::json& list, const std::string& file,
                               const std::string& pointer, Scene& scene, const Scope& scope) {
  if (!list.is_array()) {
    Problem(file, pointer, "expected a list of objects, got " + JsonExcerpt::Of(list));
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Children share the scope of the node that lists them; only the root of a prefab starts a new
    // one.
    BuildObject(list[i], file, JsonPointer::Below(pointer, i), scene, &object.GetTransform(), scope, false);
  }
}

// Each key is a path below the instance's root. For "Turret/Barrel" under "/objects/0/overrides",
// faults are placed at "/objects/0/overrides/Turret~1Barrel", so the path stays a single pointer
// step.
void SceneBuilder::ApplyOverrides(GameObject& root, const nlohmann::json& overrides, const std::string& file,
                                  const std::string& pointer, const Scope& scope) {
  if (!overrides.is_object()) {
    Problem(file, pointer,
            "expected an object mapping paths inside the prefab to changes, got " + JsonExcerpt::Of(overrides));
    return;
  }
  for (const auto& [path, patch] : overrides.items()) {
    const std::string at = JsonPointer::Below(pointer, path);
    Transform* target = path.empty() ? &root.GetTransform() : root.GetTransform().Find(path);
    if (target == nullptr) {
      Problem(file, at, "the prefab has no object at '" + path + "'");
      continue;
    }
    if (!patch.is_object()) {
      Problem(file, at, "expected an object of changes, got " + JsonExcerpt::Of(patch));
      continue;
    }
    CheckKeys(patch, kOverrideKeys, file, at);
    ApplyObjectKeys(target->GetGameObject(), patch, file, at);
    const auto components = patch.find("components");
    if (components == patch.end()) continue;
    if (!components->is_object()) {
      Problem(file, JsonPointer::Below(at, "components"), "expected an object mapping component types to fields");
      continue;
    }
    for (const auto& [typeName, fields] : components->items()) {
      const auto& list = target->GetGameObject().Components();
      // Takes the first component of that type; a second one of the same type on the object cannot
      // be reached from here.
      const auto component =
          std::find_if(list.begin(), list.end(), [&typeName](const Component* c) { return c->Type().Name() == typeName; });
      const std::string componentAt = JsonPointer::Below(JsonPointer::Below(at, "components"), typeName);
      if (component == list.end()) {
        Problem(file, componentAt, "'" + target->Path() + "' has no component " + typeName);
        continue;
      }
      // The scope is that of the file holding the overrides, so references in them do not start at
      // the root of the prefab being changed.
      GatherFields(**component, fields, file, componentAt, scope, {});
    }
  }
}

void SceneBuilder::ResolveFields() {
  for (const PendingField& pending : pending_) {
    Component* component = pending.component.Get();
    // The handle gives null if the component has gone since it was queued; its field is then
    // dropped without a problem.
    if (component == nullptr) continue;
    ScopeResolver resolver(*this, pending.scope);
    try {
      pending.field->Load(*component, *pending.value, resolver);
    } catch (const FieldError& error) {
      // The pointers join up: "/objects/3/components/0/target" and "/ref" give
      // "/objects/3/components/0/target/ref".
      Problem(pending.file, pending.pointer + error.Pointer(), error.what());
    }
  }
  pending_.clear();
}

}  // namespace platform
