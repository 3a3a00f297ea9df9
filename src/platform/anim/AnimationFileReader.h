#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/LoadError.h"
#include "platform/scene_io/AssetField.h"
#include "platform/scene_io/JsonPointer.h"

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
    return AssetField::Read<T>(node, file_, pointer);
  }
  // A member read as T, or `fallback` when it is left out.
  template <class T>
  [[nodiscard]] T Optional(const nlohmann::json& object, std::string_view key, const std::string& pointer,
                           T fallback) const {
    const auto found = object.find(key);
    return found == object.end() ? fallback : Value<T>(*found, JsonPointer::Below(pointer, key));
  }

  [[noreturn]] void Fail(const std::string& pointer, std::string problem) const {
    throw LoadError(file_, pointer, std::move(problem));
  }

 private:
  std::string file_;
};

}  // namespace platform
