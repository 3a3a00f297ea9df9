/*
 * Turns a sound's JSON into a SoundDescription, checking each value on the way. Read loads the
 * file and hands the document to Parse, which reads the sound's own fields and then passes each
 * layer to ReadLayer. The file name and JSON pointer travel down through the calls so that an
 * error can name the exact place. The first fault throws, so a caller never gets a half-read
 * sound.
 */
#include "platform/audio/SoundFile.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/LoadError.h"
#include "platform/scene_io/AssetField.h"
#include "platform/scene_io/JsonFile.h"
#include "platform/scene_io/JsonPointer.h"

namespace platform {
namespace {

// Serves both the lookup and the list of names in the error text, so a wave added here is accepted
// and reported alike.
constexpr std::array<std::pair<std::string_view, Waveform>, 5> kWaves{{{"sine", Waveform::Sine},
                                                                        {"square", Waveform::Square},
                                                                        {"saw", Waveform::Saw},
                                                                        {"triangle", Waveform::Triangle},
                                                                        {"noise", Waveform::Noise}}};

// The limits of one numeric field. The unit only appears in error texts and is empty for plain
// ratios and levels.
struct Range {
  float low;
  float high;
  std::string_view unit;
  // A filter's cut-off may also be 0, for no filter.
  bool zeroAllowed = false;
};

// Returns the fallback only when the key is absent; a value of the wrong type or out of range
// throws.
float ReadNumber(const nlohmann::json& layer, std::string_view key, float fallback, const Range& range,
                 const std::string& file, const std::string& pointer) {
  const auto found = layer.find(key);
  if (found == layer.end()) return fallback;
  const std::string at = JsonPointer::Below(pointer, key);
  // For a filter this reads "expected 0 or a number of hertz from 20 to 20000".
  const std::string expected =
      fmt::format("expected {}a number{} from {} to {}", range.zeroAllowed ? "0 or " : "",
                  range.unit.empty() ? "" : fmt::format(" of {}", range.unit), range.low, range.high);
  if (!found->is_number()) throw LoadError(file, at, fmt::format("{}, got {}", expected, found->dump()));
  const auto value = found->get<double>();
  // NaN would slip through the two comparisons, so finiteness is tested first. The check is made
  // on the double, before it is narrowed to float. For a filter, 0 passes through the exception,
  // 10 is refused and 20 is in range.
  if (!std::isfinite(value) || ((value < range.low || value > range.high) && !(range.zeroAllowed && value == 0.0))) {
    throw LoadError(file, at, fmt::format("{}, got {}", expected, found->dump()));
  }
  return static_cast<float>(value);
}

Waveform ReadWave(const nlohmann::json& layer, const std::string& file, const std::string& pointer) {
  const auto found = layer.find("wave");
  if (found == layer.end()) return SoundLayer{}.wave;
  const std::string at = JsonPointer::Below(pointer, "wave");
  std::string expected = "expected one of";
  for (const auto& [name, wave] : kWaves) expected += fmt::format(" \"{}\"", name);
  // A value that is not a string skips the search and meets the same error as an unknown name;
  // asking it for a string would throw the JSON library's own exception instead of a LoadError.
  if (found->is_string()) {
    for (const auto& [name, wave] : kWaves) {
      if (found->get<std::string>() == name) return wave;
    }
  }
  throw LoadError(file, at, fmt::format("{}, got {}", expected, found->dump()));
}

SoundLayer ReadLayer(const nlohmann::json& layer, const std::string& file, const std::string& pointer) {
  // These are the keys read below; a new field of a layer needs its name here as well as its own
  // read.
  AssetField::ExpectObject(layer,
                           {"wave", "frequency", "slide", "duty", "delay", "attack", "sustain", "decay", "punch",
                            "lowPass", "highPass", "volume"},
                           file, pointer);
  // The fallbacks come from SoundLayer's own initialisers, so a default is changed there and not
  // here.
  const SoundLayer defaults;
  const Range seconds{0.0f, 10.0f, "seconds"};
  const Range filter{20.0f, 20000.0f, "hertz", true};
  // Designated initialisers have to keep the order in which SoundLayer declares its fields.
  return SoundLayer{
      .wave = ReadWave(layer, file, pointer),
      .frequency = ReadNumber(layer, "frequency", defaults.frequency, {20.0f, 20000.0f, "hertz"}, file, pointer),
      .slide = ReadNumber(layer, "slide", defaults.slide, {-40.0f, 40.0f, "octaves a second"}, file, pointer),
      .duty = ReadNumber(layer, "duty", defaults.duty, {0.05f, 0.95f, ""}, file, pointer),
      .delay = ReadNumber(layer, "delay", defaults.delay, seconds, file, pointer),
      .attack = ReadNumber(layer, "attack", defaults.attack, seconds, file, pointer),
      .sustain = ReadNumber(layer, "sustain", defaults.sustain, seconds, file, pointer),
      .decay = ReadNumber(layer, "decay", defaults.decay, seconds, file, pointer),
      .punch = ReadNumber(layer, "punch", defaults.punch, {0.0f, 4.0f, ""}, file, pointer),
      .lowPass = ReadNumber(layer, "lowPass", defaults.lowPass, filter, file, pointer),
      .highPass = ReadNumber(layer, "highPass", defaults.highPass, filter, file, pointer),
      .volume = ReadNumber(layer, "volume", defaults.volume, {0.0f, 1.0f, ""}, file, pointer),
  };
}

}  // namespace

SoundDescription SoundFile::Read(const std::filesystem::path& path, const std::string& displayName) {
  return Parse(JsonFile::Read(path, displayName), displayName);
}

// Works on a document already in memory; the name only serves the error texts.
SoundDescription SoundFile::Parse(const nlohmann::json& document, const std::string& file) {
  AssetField::ExpectObject(document, {"volume", "seed", "layers"}, file, "");
  SoundDescription sound;
  sound.volume = ReadNumber(document, "volume", sound.volume, {0.0f, 1.0f, ""}, file, "");
  if (const auto seed = document.find("seed"); seed != document.end()) {
    // The seed is compared as 64 bits, so 4294967296 is refused instead of wrapping to 0. Negative
    // numbers and fractions fail the type test.
    if (!seed->is_number_unsigned() || seed->get<std::uint64_t>() > 0xFFFFFFFFu) {
      throw LoadError(file, "/seed", "expected a whole number from 0 to 4294967295, got " + seed->dump());
    }
    sound.seed = seed->get<std::uint32_t>();
  }
  const auto layers = document.find("layers");
  // A missing list, another type and an empty list are all reported at the same pointer. At least
  // one layer is therefore present afterwards, though its times may all be 0 and the rendered
  // sound empty.
  if (layers == document.end() || !layers->is_array() || layers->empty()) {
    throw LoadError(file, "/layers", "expected a list of one or more layers");
  }
  for (std::size_t index = 0; index < layers->size(); ++index) {
    sound.layers.push_back(ReadLayer((*layers)[index], file, JsonPointer::Below("/layers", index)));
  }
  return sound;
}

}  // namespace platform
