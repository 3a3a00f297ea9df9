#include "platform/core/TypeInfo.h"

#include "platform/core/Component.h"

#include <algorithm>

namespace platform {
namespace {

template <class Items>
std::string JoinNames(const Items& items) {
  std::string names;
  for (const auto& item : items) {
    if (!names.empty()) names += ", ";
    names += item.name;
  }
  return names.empty() ? "none" : names;
}

}  // namespace

std::string_view ArgumentKindName(const Argument& argument) noexcept {
  static constexpr std::string_view kNames[] = {"nothing", "a boolean", "an integer", "a number", "a string",
                                                "an object"};
  return kNames[argument.index()];
}

bool OperationInfo::Accepts(const Argument& argument) const noexcept {
  switch (parameter) {
    case Parameter::None: return std::holds_alternative<std::monostate>(argument);
    case Parameter::Bool: return std::holds_alternative<bool>(argument);
    case Parameter::Int: return std::holds_alternative<int>(argument);
    case Parameter::Float: return std::holds_alternative<float>(argument) || std::holds_alternative<int>(argument);
    case Parameter::String: return std::holds_alternative<std::string>(argument);
    case Parameter::Object: return std::holds_alternative<Handle<GameObject>>(argument);
  }
  return false;
}

std::string_view OperationInfo::ParameterName() const noexcept {
  switch (parameter) {
    case Parameter::None: return "nothing";
    case Parameter::Bool: return "a boolean";
    case Parameter::Int: return "an integer";
    case Parameter::Float: return "a number";
    case Parameter::String: return "a string";
    case Parameter::Object: return "an object";
  }
  return "nothing";
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const noexcept {
  const auto found = std::find_if(fields_.begin(), fields_.end(), [name](const FieldInfo& f) { return f.name == name; });
  return found == fields_.end() ? nullptr : &*found;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name) const noexcept {
  const auto found =
      std::find_if(operations_.begin(), operations_.end(), [name](const OperationInfo& o) { return o.name == name; });
  return found == operations_.end() ? nullptr : &*found;
}

std::string TypeInfo::FieldNames() const { return JoinNames(fields_); }
std::string TypeInfo::OperationNames() const { return JoinNames(operations_); }

}  // namespace platform
