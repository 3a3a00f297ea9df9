#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Argument.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeInfo.h"

namespace platform {

// How a value of one C++ type is read from a scene file, written out and copied.
// Each codec has Load (throws FieldError), Save, Copy and Expected; a field of a
// type without a codec does not compile.
template <class T, class Enable = void>
struct FieldCodec;

namespace codec_detail {

[[noreturn]] void Fail(std::string_view expected, const nlohmann::json& got, std::string pointer = {});
float Number(const nlohmann::json& value, std::string_view expected, std::string pointer = {});
template <int N>
void Floats(const nlohmann::json& value, std::string_view expected, float* out) {
  if (!value.is_array() || value.size() != N) Fail(expected, value);
  for (int i = 0; i < N; ++i) out[i] = Number(value[static_cast<std::size_t>(i)], expected, "/" + std::to_string(i));
}
// The reference a handle is saved as: {"ref": path}, or {"prefab": name} for a
// prefab's template.
nlohmann::json SaveReference(const GameObject& target);

}  // namespace codec_detail

template <class T>
struct PlainCopy {
  static void Copy(const T& source, T& target, const ObjectRemap&) { target = source; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
  static std::string_view Expected() { return "true or false"; }
  static void Load(bool& target, const nlohmann::json& value, ReferenceResolver&) {
    if (!value.is_boolean()) codec_detail::Fail(Expected(), value);
    target = value.get<bool>();
  }
  static nlohmann::json Save(bool value) { return value; }
};

template <>
struct FieldCodec<int> : PlainCopy<int> {
  static std::string_view Expected() { return "an integer"; }
  static void Load(int& target, const nlohmann::json& value, ReferenceResolver&) {
    if (!value.is_number_integer()) codec_detail::Fail(Expected(), value);
    // nlohmann keeps a whole number above the signed 64-bit range unsigned; read
    // as signed it would wrap to a negative number that fits.
    const bool fits = value.is_number_unsigned()
                          ? value.get<unsigned long long>() <= static_cast<unsigned>(std::numeric_limits<int>::max())
                          : value.get<long long>() >= std::numeric_limits<int>::min() &&
                                value.get<long long>() <= std::numeric_limits<int>::max();
    if (!fits) codec_detail::Fail("an integer that fits 32 bits", value);
    target = value.get<int>();
  }
  static nlohmann::json Save(int value) { return value; }
};

template <>
struct FieldCodec<float> : PlainCopy<float> {
  static std::string_view Expected() { return "a number"; }
  static void Load(float& target, const nlohmann::json& value, ReferenceResolver&) {
    target = codec_detail::Number(value, Expected());
  }
  static nlohmann::json Save(float value) { return value; }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
  static std::string_view Expected() { return "a string"; }
  static void Load(std::string& target, const nlohmann::json& value, ReferenceResolver&) {
    if (!value.is_string()) codec_detail::Fail(Expected(), value);
    target = value.get<std::string>();
  }
  static nlohmann::json Save(const std::string& value) { return value; }
};

template <>
struct FieldCodec<glm::vec2> : PlainCopy<glm::vec2> {
  static std::string_view Expected() { return "[x, y]"; }
  static void Load(glm::vec2& target, const nlohmann::json& value, ReferenceResolver&) {
    codec_detail::Floats<2>(value, Expected(), &target.x);
  }
  static nlohmann::json Save(glm::vec2 value) { return {value.x, value.y}; }
};

template <>
struct FieldCodec<glm::vec3> : PlainCopy<glm::vec3> {
  static std::string_view Expected() { return "[x, y, z]"; }
  static void Load(glm::vec3& target, const nlohmann::json& value, ReferenceResolver&) {
    codec_detail::Floats<3>(value, Expected(), &target.x);
  }
  static nlohmann::json Save(glm::vec3 value) { return {value.x, value.y, value.z}; }
};

template <>
struct FieldCodec<glm::vec4> : PlainCopy<glm::vec4> {
  static std::string_view Expected() { return "[x, y, z, w]"; }
  static void Load(glm::vec4& target, const nlohmann::json& value, ReferenceResolver&) {
    codec_detail::Floats<4>(value, Expected(), &target.x);
  }
  static nlohmann::json Save(glm::vec4 value) { return {value.x, value.y, value.z, value.w}; }
};

// Rotations are written as Euler angles in degrees, [x, y, z].
template <>
struct FieldCodec<glm::quat> : PlainCopy<glm::quat> {
  static std::string_view Expected() { return "Euler angles [x, y, z] in degrees"; }
  static void Load(glm::quat& target, const nlohmann::json& value, ReferenceResolver&) {
    glm::vec3 degrees;
    codec_detail::Floats<3>(value, Expected(), &degrees.x);
    target = QuatFromEuler(degrees);
  }
  static nlohmann::json Save(glm::quat value) {
    const glm::vec3 degrees = EulerFromQuat(value);
    return {degrees.x, degrees.y, degrees.z};
  }
};

// Colours are [r, g, b] or [r, g, b, a] with components from 0 to 1, or
// "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> : PlainCopy<Color> {
  static std::string_view Expected() { return "a colour: [r, g, b], [r, g, b, a] (0 to 1) or \"#rrggbb[aa]\""; }
  static void Load(Color& target, const nlohmann::json& value, ReferenceResolver&);
  static nlohmann::json Save(const Color& value) { return {value.r, value.g, value.b, value.a}; }
};

// The argument of an operation called by name (a click binding's, an
// animation event's): true or false, an integer, a number, a string or an
// object reference {"ref": "path"}.
template <>
struct FieldCodec<Argument> {
  static std::string_view Expected() { return "true, false, a number, a string or an object {\"ref\": \"path\"}"; }
  static void Load(Argument& target, const nlohmann::json& value, ReferenceResolver& references);
  // Null for no argument.
  static nlohmann::json Save(const Argument& value);
  // An object inside the copied subtree becomes its copy, as for fields.
  static void Copy(const Argument& source, Argument& target, const ObjectRemap& remap);
};

// A name an enum field is written as. An enum declares its names beside itself,
// in a function found by argument-dependent lookup:
//   constexpr std::array<EnumName<Blend>, 2> NamesOf(Blend) {
//     return {{{Blend::Alpha, "alpha"}, {Blend::Additive, "additive"}}};
//   }
template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
  static std::string_view Expected() {
    static const std::string expected = [] {
      std::string text = "one of";
      for (const EnumName<E>& named : NamesOf(E{})) text += " \"" + std::string(named.name) + "\"";
      return text;
    }();
    return expected;
  }
  static void Load(E& target, const nlohmann::json& value, ReferenceResolver&) {
    if (value.is_string()) {
      for (const EnumName<E>& named : NamesOf(E{})) {
        if (named.name == value.get_ref<const std::string&>()) {
          target = named.value;
          return;
        }
      }
    }
    codec_detail::Fail(Expected(), value);
  }
  static nlohmann::json Save(E value) {
    for (const EnumName<E>& named : NamesOf(E{})) {
      if (named.value == value) return std::string(named.name);
    }
    return static_cast<std::underlying_type_t<E>>(value);
  }
};

// {"ref": "path/to/object"}, {"prefab": "name"} or null.
template <>
struct FieldCodec<Handle<GameObject>> {
  static std::string_view Expected() { return "a reference {\"ref\": \"path\"}, {\"prefab\": \"name\"} or null"; }
  static void Load(Handle<GameObject>& target, const nlohmann::json& value, ReferenceResolver& references) {
    target = value.is_null() ? nullptr : references.ResolveObject(value);
  }
  static nlohmann::json Save(const Handle<GameObject>& value) {
    return value ? codec_detail::SaveReference(*value) : nlohmann::json(nullptr);
  }
  static void Copy(const Handle<GameObject>& source, Handle<GameObject>& target, const ObjectRemap& remap) {
    const auto found = remap.find(source.Get());
    target = found == remap.end() ? source : Handle<GameObject>(static_cast<GameObject*>(found->second));
  }
};

// {"ref": "path", "component": "TypeName"}: that component of the object; without
// "component", the object's first component of the field's type.
template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static std::string_view Expected() {
    return "a reference {\"ref\": \"path\", \"component\": \"Type\"} or null";
  }
  static void Load(Handle<T>& target, const nlohmann::json& value, ReferenceResolver& references) {
    if (value.is_null()) {
      target = nullptr;
      return;
    }
    GameObject* object = references.ResolveObject(value);
    std::string wanted;
    if (const auto named = value.find("component"); named != value.end()) {
      if (!named->is_string()) codec_detail::Fail("a component type name", *named, "/component");
      wanted = named->template get<std::string>();
    }
    for (Component* component : object->Components()) {
      T* typed = dynamic_cast<T*>(component);
      if (typed != nullptr && (wanted.empty() || component->Type().Name() == wanted)) {
        target = typed;
        return;
      }
    }
    throw FieldError("'" + object->GetTransform().Path() + "' has no component " +
                     (wanted.empty() ? std::string("of the field's type") : wanted) + " that fits the field");
  }
  static nlohmann::json Save(const Handle<T>& value) {
    if (!value) return nullptr;
    nlohmann::json reference = codec_detail::SaveReference(value->GetGameObject());
    reference["component"] = value->Type().Name();
    return reference;
  }
  static void Copy(const Handle<T>& source, Handle<T>& target, const ObjectRemap& remap) {
    const auto found = remap.find(source.Get());
    target = found == remap.end() ? source : Handle<T>(static_cast<T*>(found->second));
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string_view Expected() { return "a list"; }
  static void Load(std::vector<T>& target, const nlohmann::json& value, ReferenceResolver& references) {
    if (!value.is_array()) codec_detail::Fail(Expected(), value);
    std::vector<T> loaded(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      try {
        FieldCodec<T>::Load(loaded[i], value[i], references);
      } catch (const FieldError& error) {
        throw FieldError(error.what(), "/" + std::to_string(i) + error.Pointer());
      }
    }
    target = std::move(loaded);
  }
  static nlohmann::json Save(const std::vector<T>& value) {
    nlohmann::json saved = nlohmann::json::array();
    for (const T& item : value) saved.push_back(FieldCodec<T>::Save(item));
    return saved;
  }
  static void Copy(const std::vector<T>& source, std::vector<T>& target, const ObjectRemap& remap) {
    target.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) FieldCodec<T>::Copy(source[i], target[i], remap);
  }
};

}  // namespace platform
