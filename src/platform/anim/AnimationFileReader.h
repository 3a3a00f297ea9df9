#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"
#include "platform/core/LoadError.h"
#include "platform/core/NoReferences.h"

namespace platform {

// Reads the values of one clip or controller file. Every misfit becomes a
// LoadError naming the file, the JSON pointer and what was expected; values
// are read with the same codecs as scene fields, so a rotation here is written
// exactly as it is in a scene.
class AnimationFileReader {
 public:
  explicit AnimationFileReader(std::string file) : file_(std::move(file)) {}

  // An object whose keys are all among `allowed`.
  void ExpectObject(const nlohmann::json& node, const std::string& pointer,
                    std::initializer_list<std::string_view> allowed) const;
  // A list (empty for a missing optional member).
  [[nodiscard]] const nlohmann::json& List(const nlohmann::json& object, std::string_view key,
                                           const std::string& pointer) const;
  // A member that must be there.
  [[nodiscard]] const nlohmann::json& Required(const nlohmann::json& object, std::string_view key,
                                               const std::string& pointer) const;

  // The value at `pointer`, read as a scene field of type T would be.
  template <class T>
  [[nodiscard]] T Value(const nlohmann::json& node, const std::string& pointer) const {
    T value{};
    try {
      FieldCodec<T>::Load(value, node, noReferences_);
    } catch (const FieldError& error) {
      Fail(pointer + error.Pointer(), error.what());
    }
    return value;
  }
  // A member read as T, or `fallback` when it is left out.
  template <class T>
  [[nodiscard]] T Optional(const nlohmann::json& object, std::string_view key, const std::string& pointer,
                           T fallback) const {
    const auto found = object.find(key);
    return found == object.end() ? fallback : Value<T>(*found, Below(pointer, key));
  }

  [[noreturn]] void Fail(const std::string& pointer, std::string problem) const {
    throw LoadError(file_, pointer, std::move(problem));
  }

  // A JSON pointer one step further down, the key escaped as pointers require.
  [[nodiscard]] static std::string Below(const std::string& pointer, std::string_view key);
  [[nodiscard]] static std::string Below(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
  }

 private:
  std::string file_;
  mutable NoReferences noReferences_;
};

}  // namespace platform
