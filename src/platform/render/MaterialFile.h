#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/render/Material.h"

namespace platform {

// A material file, materials/<name>.json; every key may be left out:
//   {"shader": "flat", "color": [1, 0, 0], "floats": {"dilation": -1}}
// The colour is written as in scene files ([r, g, b], [r, g, b, a] or
// "#rrggbb[aa]"); the default is white "flat". Every fault throws LoadError
// with the file and the JSON pointer.
class MaterialFile {
 public:
  [[nodiscard]] static Material Read(const std::filesystem::path& path, const std::string& name,
                                     const std::string& displayName);
  [[nodiscard]] static Material Parse(const nlohmann::json& document, const std::string& name,
                                      const std::string& displayName);
};

}  // namespace platform
