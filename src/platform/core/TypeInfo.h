#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Argument.h"
#include "platform/core/NumberRange.h"

namespace platform {

class Component;
class GameObject;
class Object;

// A field value that does not fit its field. `pointer` is the JSON pointer
// below the field itself ("/2/x" inside a list, empty for the value as a whole).
class FieldError : public std::runtime_error {
 public:
  explicit FieldError(const std::string& problem, std::string pointer = {})
      : std::runtime_error(problem), pointer_(std::move(pointer)) {}
  [[nodiscard]] const std::string& Pointer() const noexcept { return pointer_; }

 private:
  std::string pointer_;
};

// Turns references written in a file ({"ref": "Canvas/Coins"} or
// {"prefab": "bullet"}) into the objects they name, and tells whether an asset
// file a field names is there. Throws FieldError.
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  [[nodiscard]] virtual GameObject* ResolveObject(const nlohmann::json& reference) = 0;
  // Whether the asset folders hold `relative` ("controllers/character.json").
  // A file read on its own knows no asset folders and takes every name.
  [[nodiscard]] virtual bool HasAsset(std::string_view /*relative*/) const { return true; }
  // Throws unless the asset folders hold `folder`/`name`.json.
  void RequireAsset(std::string_view folder, const std::string& name) const {
    const std::string relative = std::string(folder) + "/" + name + ".json";
    if (!HasAsset(relative)) throw FieldError("no " + relative + " in the asset folders");
  }
};

// While copying a subtree: each original object or component inside it, and its copy.
using ObjectRemap = std::unordered_map<const Object*, Object*>;

// How one field of a component type is read from a file, written out, and copied.
class FieldAccess {
 public:
  virtual ~FieldAccess() = default;
  virtual void Load(Component& target, const nlohmann::json& value, ReferenceResolver& references) const = 0;
  [[nodiscard]] virtual nlohmann::json Save(const Component& source) const = 0;
  // References to objects inside the copied subtree go to their copies;
  // references outside it stay as they are.
  virtual void Copy(const Component& source, Component& target, const ObjectRemap& remap) const = 0;
  // What a file must give, for messages: "an integer", "[x, y, z]".
  [[nodiscard]] virtual std::string_view Expected() const = 0;
};

// One field of a component type as files see it: its name, how its value is
// read, written out and copied, and what it may hold. Its range and unit come
// from the type's Describe; its default from a freshly made component.
class FieldInfo {
 public:
  FieldInfo(std::string name, std::unique_ptr<FieldAccess> access) noexcept
      : name_(std::move(name)), access_(std::move(access)) {}

  [[nodiscard]] const std::string& Name() const noexcept { return name_; }
  // Throws FieldError when the value is not of the field's kind or lies
  // outside its range; the message then says the whole of what was expected.
  void Load(Component& target, const nlohmann::json& value, ReferenceResolver& references) const;
  [[nodiscard]] nlohmann::json Save(const Component& source) const { return access_->Save(source); }
  void Copy(const Component& source, Component& target, const ObjectRemap& remap) const {
    access_->Copy(source, target, remap);
  }
  // What a file must give, for messages: "an integer from 0 to 5", "[x, y, z]".
  [[nodiscard]] std::string Expected() const;
  [[nodiscard]] const NumberRange& Range() const noexcept { return range_; }
  // A word for messages and the printed tree: "s", "degrees", "world units";
  // empty for a field without one.
  [[nodiscard]] const std::string& Unit() const noexcept { return unit_; }
  // The value, as a file writes it, of a component that no file has set.
  [[nodiscard]] const nlohmann::json& Default() const noexcept { return *default_; }

 private:
  template <class T>
  friend class TypeBuilder;
  friend class TypeInfo;

  std::string name_;
  std::unique_ptr<FieldAccess> access_;
  NumberRange range_;
  std::string unit_;
  // Behind a pointer so that this header needs only the JSON declarations.
  std::shared_ptr<const nlohmann::json> default_;
};

// An operation that buttons, animation events and delayed calls can name.
struct OperationInfo {
  enum class Parameter { None, Bool, Int, Float, String, Object };

  std::string name;
  Parameter parameter = Parameter::None;
  std::function<void(Component&, const Argument&)> call;

  // Whether the argument can be passed: of the parameter's kind, an integer
  // for a number, or nothing for an operation without one.
  [[nodiscard]] bool Accepts(const Argument& argument) const noexcept;
  [[nodiscard]] std::string_view ParameterName() const noexcept;
};

// The one description of a component type: its name in files, how to make one,
// its fields and its operations. Written once per type, in its static
// Describe(TypeBuilder<T>&), and used for scene loading, copying, calls by name
// and the printed object tree.
class TypeInfo {
 public:
  TypeInfo(std::type_index type, std::function<std::unique_ptr<Component>()> create)
      : type_(type), create_(std::move(create)) {}

  [[nodiscard]] const std::string& Name() const noexcept { return name_; }
  [[nodiscard]] std::type_index CppType() const noexcept { return type_; }
  [[nodiscard]] std::unique_ptr<Component> Create() const { return create_(); }
  [[nodiscard]] const std::vector<FieldInfo>& Fields() const noexcept { return fields_; }
  [[nodiscard]] const std::vector<OperationInfo>& Operations() const noexcept { return operations_; }
  [[nodiscard]] const FieldInfo* FindField(std::string_view name) const noexcept;
  [[nodiscard]] const OperationInfo* FindOperation(std::string_view name) const noexcept;
  // "a, b, c": for messages that list what would have been accepted.
  [[nodiscard]] std::string FieldNames() const;
  [[nodiscard]] std::string OperationNames() const;

 private:
  template <class T>
  friend class TypeBuilder;
  friend class ComponentTypes;

  // Once described: each field's default is what a freshly made component holds.
  void TakeDefaultsFromAFreshComponent();

  std::string name_;
  std::type_index type_;
  std::function<std::unique_ptr<Component>()> create_;
  std::vector<FieldInfo> fields_;
  std::vector<OperationInfo> operations_;
};

}  // namespace platform
