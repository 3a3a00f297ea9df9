#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Argument.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace platform {

// One operation a click calls: on the first component of type `component` of
// the `target` object, with an optional argument. In scene files:
//   {"target": {"ref": "Level"}, "component": "Level", "operation": "NextLevel"}
//   {"target": {"ref": "Shop"}, "component": "Shop", "operation": "Select", "argument": 2}
struct ClickBinding {
  Handle<GameObject> target;
  std::string component;
  std::string operation;
  Argument argument;

  // The bound component, while its object exists and carries one.
  [[nodiscard]] Component* TargetComponent() const noexcept;
  // Whether the binding calls that operation of that component type.
  [[nodiscard]] bool Calls(std::string_view componentType, std::string_view operationName) const noexcept {
    return component == componentType && operation == operationName;
  }
};

template <>
struct FieldCodec<ClickBinding> {
  static std::string_view Expected() {
    return "a click binding {\"target\": {\"ref\": \"path\"}, \"component\": \"Type\", \"operation\": \"Name\"[, "
           "\"argument\": true, 1, 1.5 or \"text\"]}";
  }
  static void Load(ClickBinding& target, const nlohmann::json& value, ReferenceResolver& references);
  static nlohmann::json Save(const ClickBinding& value);
  static void Copy(const ClickBinding& source, ClickBinding& target, const ObjectRemap& remap) {
    target = source;
    FieldCodec<Handle<GameObject>>::Copy(source.target, target.target, remap);
    FieldCodec<Argument>::Copy(source.argument, target.argument, remap);
  }
};

}  // namespace platform
