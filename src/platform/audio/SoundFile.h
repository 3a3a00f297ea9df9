#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/SoundDescription.h"

namespace platform {

// A sound file, sounds/<name>.json: the volume, the noise's seed and one or
// more layers, each key of a layer as SoundLayer documents it:
//   {"volume": 0.9, "layers": [{"wave": "noise", "sustain": 0.02, "decay": 0.3, "lowPass": 2500}]}
// Every fault throws LoadError with the file, the JSON pointer and what was
// expected; a misspelt key is a fault, not a silent default.
class SoundFile {
 public:
  [[nodiscard]] static SoundDescription Read(const std::filesystem::path& path, const std::string& displayName);
  [[nodiscard]] static SoundDescription Parse(const nlohmann::json& document, const std::string& displayName);
};

}  // namespace platform
