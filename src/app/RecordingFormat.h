#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/input/InputEvent.h"

namespace app {

// The words and numbers that the recording's writer and its reader must agree
// on (see Recording for the file itself).
//
// Numbers are written so that they read back as exactly what was recorded: a
// frame time as the float the world's clock counted, and a pointer position,
// which the file holds in pixels of the 1080x1920 reference screen, as the
// very float pixel of the recorded screen it stood for. Each is the shortest
// decimal that does so, and a whole number is written without a fraction.
class RecordingFormat {
 public:
  static constexpr std::string_view kTag = "recording";
  static constexpr int kVersion = 1;
  // The most frames one "idle" line may claim; the writer starts a new line
  // every second of real time, so only a hand-made file comes near it.
  static constexpr long long kMostIdleFrames = 1'000'000;
  // The largest screen side the reader takes, in pixels.
  static constexpr int kLargestScreen = 16384;

  // "down", "move", "up" and "key"; the pointer's three are the script's names too.
  [[nodiscard]] static std::string_view EventName(platform::InputEvent::Kind kind) noexcept;
  [[nodiscard]] static std::optional<platform::InputEvent::Kind> EventKind(std::string_view name) noexcept;

  // A float as the JSON number that reads back as it.
  [[nodiscard]] static nlohmann::ordered_json ExactNumber(float value);
  // A position on a screen `screen` pixels long, along an axis the reference
  // screen has `reference` pixels of, as the JSON number of reference pixels
  // that ScreenPixel turns back into it.
  [[nodiscard]] static nlohmann::ordered_json ReferencePixel(float pixel, float screen, float reference);
  [[nodiscard]] static float ScreenPixel(double referencePixel, float screen, float reference) noexcept;
};

}  // namespace app
