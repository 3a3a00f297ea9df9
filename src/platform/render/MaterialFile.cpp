/*
 * Turns a material's JSON into a Material: Read loads the document and Parse checks it and fills
 * the result. A key that is left out keeps the default set at the start, and a bad value throws
 * with the file and the place in it, so no half-filled material is returned.
 */
#include "platform/render/MaterialFile.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/scene_io/AssetField.h"
#include "platform/scene_io/JsonPointer.h"
#include "platform/scene_io/JsonFile.h"

namespace platform {

Material MaterialFile::Read(const std::filesystem::path& path, const std::string& name,
                            const std::string& displayName) {
  return Parse(JsonFile::Read(path, displayName), name, displayName);
}

Material MaterialFile::Parse(const nlohmann::json& document, const std::string& name, const std::string& file) {
  AssetField::ExpectObject(document, {"shader", "color", "floats"}, file, "");
  Material material(name, "flat", Color{});
  if (document.contains("shader")) {
    auto shader = AssetField::Read<std::string>(document["shader"], file, "/shader");
    // An unknown name such as "flatt" stops the load with: expected one of "flat" "unlit"
    // "circle_fade", got "flatt".
    if (std::find(Material::kShaders.begin(), Material::kShaders.end(), shader) == Material::kShaders.end()) {
      std::string expected = "expected one of";
      for (const std::string_view known : Material::kShaders) expected += " \"" + std::string(known) + "\"";
      throw LoadError(file, "/shader", expected + ", got \"" + shader + "\"");
    }
    material.SetShader(std::move(shader));
  }
  if (document.contains("color")) material.SetColor(AssetField::Read<Color>(document["color"], file, "/color"));
  if (document.contains("floats")) {
    const nlohmann::json& floats = document["floats"];
    // items() also walks arrays, with the index as key, so without this check [0.5] would set a
    // parameter named "0".
    if (!floats.is_object()) throw LoadError(file, "/floats", "expected an object of named numbers");
    for (const auto& [parameter, value] : floats.items()) {
      material.SetFloat(parameter, AssetField::Read<float>(value, file, JsonPointer::Below("/floats", parameter)));
    }
  }
  return material;
}

}  // namespace platform
