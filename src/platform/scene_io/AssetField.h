#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"
#include "platform/core/LoadError.h"
#include "platform/core/NoReferences.h"

namespace platform {

// Reads the values of asset files (materials, meshes) with the codecs of scene
// fields, so that a colour or a vector is written the same way everywhere.
// Every fault throws LoadError naming the file, the JSON pointer and what was
// expected.
class AssetField {
 public:
  template <class T>
  [[nodiscard]] static T Read(const nlohmann::json& value, const std::string& file, const std::string& pointer) {
    T result{};
    NoReferences none;
    try {
      FieldCodec<T>::Load(result, value, none);
    } catch (const FieldError& error) {
      throw LoadError(file, pointer + error.Pointer(), error.what());
    }
    return result;
  }

  // Throws unless `value` is an object whose keys are all among `known`: a
  // misspelt key is a fault, not a silent default.
  static void ExpectObject(const nlohmann::json& value, std::initializer_list<std::string_view> known,
                           const std::string& file, const std::string& pointer);
};

}  // namespace platform
