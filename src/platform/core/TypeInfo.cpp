/*
 * Checks and describes the fields and operations that a component type offers to files and to
 * calls by name. A loaded value passes the field's range before it reaches the field's accessor,
 * and a misfit is thrown as FieldError. World::Call finds an operation by name, tests the argument
 * with Accepts, and builds its error messages from the wording functions here. Defaults are read
 * off a newly created component, after the ranges are set.
 */
#include "platform/core/TypeInfo.h"

#include <algorithm>
#include <cassert>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/JsonExcerpt.h"

namespace platform {
namespace {

template <class Items, class NameOf>
std::string JoinNames(const Items& items, NameOf nameOf) {
  std::string names;
  for (const auto& item : items) {
    if (!names.empty()) names += ", ";
    names += nameOf(item);
  }
  return names.empty() ? "none" : names;
}

}  // namespace

void FieldInfo::Load(Component& target, const nlohmann::json& value, ReferenceResolver& references) const {
  // Without a range the accessor's own FieldError passes through unchanged, with its pointer into
  // the value.
  if (!range_.LimitsAnything()) {
    access_->Load(target, value, references);
    return;
  }
  // Only number fields have a range, so a value the range admits is one the
  // field's reading takes unless it is not of the field's own kind (2.5 for an
  // integer); either fault gets the one message that says the whole range.
  bool fits = value.is_number() && range_.Admits(value.get<double>());
  if (fits) {
    try {
      access_->Load(target, value, references);
    } catch (const FieldError&) {
      fits = false;
    }
  }
  // Thrown without a pointer, since the fault is in the value as a whole.
  if (!fits) throw FieldError("expected " + Expected() + ", got " + JsonExcerpt::Of(value));
}

std::string FieldInfo::Expected() const { return range_.Describe(access_->Expected(), unit_); }

std::string_view ArgumentKindName(const Argument& argument) noexcept {
  // Indexed by the variant's index(), so the order must match the order of Argument's
  // alternatives.
  static constexpr std::string_view kNames[] = {"nothing", "a boolean", "an integer", "a number", "a string",
                                                "an object"};
  return kNames[argument.index()];
}

bool OperationInfo::Accepts(const Argument& argument) const noexcept {
  switch (parameter) {
    case Parameter::None: return std::holds_alternative<std::monostate>(argument);
    case Parameter::Bool: return std::holds_alternative<bool>(argument);
    case Parameter::Int: return std::holds_alternative<int>(argument);
    // An integer 3 passes for a number, but 3.0f does not pass for Int. The argument is not
    // converted here, so the operation's `call` must itself cope with an int.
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

// Exact, linear search; null when no field matches. The pointer goes into fields_, so adding a
// field may leave it dangling.
const FieldInfo* TypeInfo::FindField(std::string_view name) const noexcept {
  const auto found =
      std::find_if(fields_.begin(), fields_.end(), [name](const FieldInfo& f) { return f.Name() == name; });
  return found == fields_.end() ? nullptr : &*found;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name) const noexcept {
  const auto found =
      std::find_if(operations_.begin(), operations_.end(), [name](const OperationInfo& o) { return o.name == name; });
  return found == operations_.end() ? nullptr : &*found;
}

std::string TypeInfo::FieldNames() const {
  return JoinNames(fields_, [](const FieldInfo& field) -> const std::string& { return field.Name(); });
}

std::string TypeInfo::OperationNames() const {
  return JoinNames(operations_, [](const OperationInfo& operation) -> const std::string& { return operation.name; });
}

// Must run before Default() is used, which dereferences default_ without a check.
void TypeInfo::TakeDefaultsFromAFreshComponent() {
  const std::unique_ptr<Component> fresh = Create();
  for (FieldInfo& field : fields_) {
    auto value = std::make_shared<const nlohmann::json>(field.Save(*fresh));
    // Checked only in builds with asserts: a field limited to 0 to 5 whose component starts at 7
    // stops here.
    assert((!field.range_.LimitsAnything() || (value->is_number() && field.range_.Admits(value->get<double>()))) &&
           "a field's range must admit the value its component starts with");
    field.default_ = std::move(value);
  }
}

}  // namespace platform
