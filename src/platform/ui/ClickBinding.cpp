#include "platform/ui/ClickBinding.h"

#include <algorithm>
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"

namespace platform {
namespace {

constexpr std::array<std::string_view, 4> kKeys = {"target", "component", "operation", "argument"};

std::string RequiredName(const nlohmann::json& binding, const char* key) {
  const auto found = binding.find(key);
  if (found == binding.end()) throw FieldError(std::string("a click binding needs \"") + key + "\"");
  if (!found->is_string() || found->get_ref<const std::string&>().empty()) {
    codec_detail::Fail("a name", *found, std::string("/") + key);
  }
  return found->get<std::string>();
}

// Runs `load` on the value under `key`, placing any fault below that key.
template <class Load>
void Below(const std::string& key, Load&& load) {
  try {
    load();
  } catch (const FieldError& error) {
    throw FieldError(error.what(), "/" + key + error.Pointer());
  }
}

std::string ComponentNames(const GameObject& object) {
  std::string names;
  for (const Component* component : object.Components()) {
    if (!names.empty()) names += ", ";
    names += component->Type().Name();
  }
  return names.empty() ? "none" : names;
}

// A binding that could never be carried out fails the load, so that a button bound to the wrong object is found by
// check-assets rather than by a player whose press does nothing. The target's components are all made before any
// field is read, so the whole file can be checked here.
void CheckCallable(const ClickBinding& binding) {
  const GameObject* object = binding.target.Get();
  if (object == nullptr) throw FieldError("a click binding needs an object to call, got null", "/target");
  const Component* component = binding.TargetComponent();
  if (component == nullptr) {
    throw FieldError("'" + object->GetTransform().Path() + "' has no " + binding.component + " (its components: " +
                         ComponentNames(*object) + ")",
                     "/component");
  }
  const TypeInfo& type = component->Type();
  const OperationInfo* operation = type.FindOperation(binding.operation);
  if (operation == nullptr) {
    throw FieldError(type.Name() + " has no operation '" + binding.operation + "' (operations: " +
                         type.OperationNames() + ")",
                     "/operation");
  }
  if (!operation->Accepts(binding.argument)) {
    throw FieldError(type.Name() + "." + binding.operation + " takes " + std::string(operation->ParameterName()) +
                         ", not " + std::string(ArgumentKindName(binding.argument)),
                     std::holds_alternative<std::monostate>(binding.argument) ? "" : "/argument");
  }
}

}  // namespace

Component* ClickBinding::TargetComponent() const noexcept {
  const GameObject* object = target.Get();
  if (object == nullptr) return nullptr;
  const auto& components = object->Components();
  const auto found = std::find_if(components.begin(), components.end(),
                                  [this](const Component* candidate) { return candidate->Type().Name() == component; });
  return found == components.end() ? nullptr : *found;
}

void FieldCodec<ClickBinding>::Load(ClickBinding& target, const nlohmann::json& value, ReferenceResolver& references) {
  if (!value.is_object()) codec_detail::Fail(Expected(), value);
  for (const auto& [key, unused] : value.items()) {
    if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) {
      throw FieldError("unknown key in a click binding (expected target, component, operation, argument)", "/" + key);
    }
  }
  ClickBinding loaded;
  const auto reference = value.find("target");
  if (reference == value.end()) throw FieldError("a click binding needs \"target\"");
  Below("target", [&] { FieldCodec<Handle<GameObject>>::Load(loaded.target, *reference, references); });
  loaded.component = RequiredName(value, "component");
  loaded.operation = RequiredName(value, "operation");
  if (const auto argument = value.find("argument"); argument != value.end()) {
    Below("argument", [&] { FieldCodec<Argument>::Load(loaded.argument, *argument, references); });
  }
  CheckCallable(loaded);
  target = std::move(loaded);
}

nlohmann::json FieldCodec<ClickBinding>::Save(const ClickBinding& value) {
  nlohmann::json saved = {{"target", FieldCodec<Handle<GameObject>>::Save(value.target)},
                          {"component", value.component},
                          {"operation", value.operation}};
  if (!std::holds_alternative<std::monostate>(value.argument)) saved["argument"] = FieldCodec<Argument>::Save(value.argument);
  return saved;
}

}  // namespace platform
